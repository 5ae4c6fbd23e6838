// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an ADIF file with adif-parser-ts and prints what it found as JSON:
// {"header": {...}, "records": [{...}, ...]}. Used by the end-to-end tests
// to check the ADIF export against a reader that is not the program's own.
const fs = require("fs");
const { AdifParser } = require("adif-parser-ts");

const text = fs.readFileSync(process.argv[2], "latin1");
const parsed = AdifParser.parseAdi(text);
process.stdout.write(JSON.stringify({ header: parsed.header || {}, records: parsed.records || [] }));
