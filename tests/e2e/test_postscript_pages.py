# SPDX-License-Identifier: GPL-3.0-or-later
"""The PostScript log of a contest logged out of time order: Vekkaron
Muistokilpailu, 120 contacts in turn at 07:xx and 08:xx, period lines,
subtotals and points on (the defaults). Every change of period draws a
dashed line a quarter of a line high, so the pages hold fewer contacts.
Ghostscript's bbox device measures what each page draws: all of it, the
subtotal and total included, must lie on the A4 sheet with a margin a
printer can print."""
import os
import re
import shutil
import subprocess
import unittest

from harness import KarveloTestCase
import log_steps as L

A4 = (595, 842)
PRINTABLE_MARGIN = 18              # a quarter inch: what laser printers leave blank
VEKKARON = "Vekkaron Muistokilpailu"


def alternating_records(count=120):
    return [L.qso((7 if i % 2 == 0 else 8) * 60 + i % 60, "OH%dA%02d" % (1 + i % 9, i % 100), 100 + i,
                  number_sent=123)
            for i in range(count)]


def page_boxes(gs, path):
    """(llx, lly, urx, ury) of every page, from the bbox device."""
    done = subprocess.run([gs, "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sPAPERSIZE=a4", "-dFIXEDMEDIA",
                           "-sDEVICE=bbox", path],
                          capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
    if done.returncode != 0 or "Error" in done.stdout:
        raise AssertionError(done.stdout + done.stderr)
    return [tuple(float(v) for v in m.groups())
            for m in re.finditer(r"%%HiResBoundingBox: (\S+) (\S+) (\S+) (\S+)", done.stderr)]


class PostScriptPagesOutOfTimeOrder(KarveloTestCase):
    def test_every_page_with_its_period_lines_stays_on_the_paper(self):
        gs = shutil.which("gs")
        self.assertIsNotNone(gs, "Ghostscript (gs) is not installed: run scripts/install-deps "
                                 "(package ghostscript); PostScript output cannot be checked")
        d = L.make_workdir(self)
        L.write_config(self, d, printer_type=L.POSTSCRIPT)
        L.write_file(d, "VEKKARON.KVL", L.kvl("Vekkaron 1992", contest=VEKKARON, records=alternating_records()))
        s = L.session_in(self, d)
        L.open_log(s, "vekkaron")
        L.print_to_file(s, "l", "LOKI.PS")
        log = s.wait_file("LOKI.PS", lambda data: data.endswith(b"LastPage\n"))

        lines = log.decode("latin-1").split("\n")
        self.assertEqual(120, sum(l.endswith(") PrintLine") for l in lines))
        self.assertGreater(lines.count("PrintJaksoErotin"), 50)    # one before every second contact
        pages = lines.count("NextPage") + 1
        self.assertIn("%d Pages" % pages, lines)
        self.assertEqual(pages - 1, sum(l.endswith(") PrintSubTotal") for l in lines))

        boxes = page_boxes(gs, os.path.join(d, "LOKI.PS"))
        self.assertEqual(pages, len(boxes), boxes)
        for number, (llx, lly, urx, ury) in enumerate(boxes, 1):
            self.assertGreaterEqual(lly, PRINTABLE_MARGIN, "page %d runs off the bottom: %r" % (number, boxes))
            self.assertGreaterEqual(llx, PRINTABLE_MARGIN, "page %d: %r" % (number, boxes))
            self.assertLessEqual(urx, A4[0] - PRINTABLE_MARGIN, "page %d: %r" % (number, boxes))
            self.assertLessEqual(ury, A4[1] - PRINTABLE_MARGIN, "page %d: %r" % (number, boxes))
        self.assertEqual(0, L.quit_saving_nothing(s))


if __name__ == "__main__":
    unittest.main()
