# SPDX-License-Identifier: GPL-3.0-or-later
"""A simulated "Viitosten Syysottelu" whose truth is known, written as the
stations' own log files: KARVELO log files byte by byte and Cabrillo 3.0 by
hand, with stations that miss contacts, miscopy calls and exchanges, log
repeats, send no log, and run their clocks minutes off. Also an independent
scoring of the contest, for the checked scores.

The contest (the built-in row): two periods of 60 minutes from an even hour,
serial number and a five-letter group, 5 points a contact, call districts
per band and per period as multipliers (the own district is none), score
50 x multipliers + points, bands 80 m and 40 m.
"""
import datetime
import random
import struct

CONTEST = "Viitosten Syysottelu"
FINNISH_ZONE = "EET-2EEST,M3.5.0/3,M10.5.0/4"
START_LOCAL = datetime.datetime(2026, 9, 12, 10, 0)   # UTC+3 on that day
ZONE_HOURS = 3
PERIOD_MINUTES, PERIODS = 60, 2
POINTS, POINTS_PER_MULT = 5, 50
LETTERS = "ABCDEFGHIJKLMNOPRSTUVY"


def district(call):
    """The call district as the contest counts it, -1 for none."""
    if len(call) < 3 or not call[2].isdigit():
        return -1
    d = int(call[2])
    for k, c in enumerate(call):
        if c == "/" and k + 1 < len(call) and call[k + 1].isdigit():
            return int(call[k + 1])
    return d


def period(local_minute_of_day):
    return (local_minute_of_day // PERIOD_MINUTES) % PERIODS


def independent_score(own_call, contacts):
    """(qsos, mults, score) of a station's contacts (dicts with call, band,
    local time) in log order, by the contest's rules written out afresh."""
    seen = set()
    mults = set()
    qsos = 0
    own = district(own_call)
    for c in contacts:
        minute = c["local"].hour * 60 + c["local"].minute
        p = period(minute)
        key = (c["call"], c["band"], p)
        if key not in seen:
            seen.add(key)
            qsos += 1
        d = district(c["call"])
        if d >= 0 and d != own:
            mults.add((d, c["band"], p))
    return qsos, len(mults), POINTS_PER_MULT * len(mults) + POINTS * qsos


class Station:
    def __init__(self, call, kind, clock=0):
        self.call = call
        self.kind = kind          # "kvl", "cabrillo" or None (sends no log)
        self.clock = clock        # minutes the station's clock runs ahead
        self.serial = 0
        self.contacts = []        # what the station logs, in log order
        self.name = "Operaattori " + call


def simulate(seed=7):
    """The stations, their logs, and the truth: per (station, position) the
    verdict the checker must give."""
    rnd = random.Random(seed)
    calls = []
    for d in range(1, 10):
        for k in range(3):
            while True:
                call = "OH%d%s" % (d, rnd.choice(LETTERS) + rnd.choice(LETTERS) + LETTERS[k * 3])
                # no station's call is a near miss of another's
                if all(sum(x != y for x, y in zip(call, other)) > 1 for other in calls):
                    break
            calls.append(call)
    calls = sorted(calls)
    stations = {}
    for i, call in enumerate(calls):
        kind = None if i % 6 == 5 else ("kvl" if i % 2 == 0 else "cabrillo")
        stations[call] = Station(call, kind)
    logging = [s for s in stations.values() if s.kind]
    logging[1].clock = 5
    logging[4].clock = -7
    truth = {}

    def log(station, other, band, local, number_rcvd, group_rcvd, number_sent, group_sent, verdict):
        station.contacts.append({
            "call": other, "band": band, "local": local + datetime.timedelta(minutes=station.clock),
            "true_local": local, "number_sent": number_sent, "group_sent": group_sent,
            "number_rcvd": number_rcvd, "group_rcvd": group_rcvd})
        truth[(station.call, len(station.contacts))] = verdict

    used = set()
    last_worked = {}   # (pair, band) -> when, so no pair works again within 20 minutes
    moment = START_LOCAL + datetime.timedelta(minutes=1)
    end = START_LOCAL + datetime.timedelta(minutes=PERIOD_MINUTES * PERIODS - 2)
    errors = ["nil", "busted", "exchange", "dupe"] * 3
    step = 0
    while moment < end:
        a, b = rnd.sample(calls, 2)
        band = rnd.choice((80, 40))
        minute = moment.hour * 60 + moment.minute
        key = (a, b, band, period(minute))
        pair = (frozenset((a, b)), band)
        recent = pair in last_worked and moment - last_worked[pair] < datetime.timedelta(minutes=20)
        if key in used or (b, a, band, period(minute)) in used or recent:
            moment += datetime.timedelta(minutes=1)
            continue
        used.add(key)
        last_worked[pair] = moment
        A, B = stations[a], stations[b]
        A.serial += 1
        B.serial += 1
        ga = "".join(rnd.choice(LETTERS) for _ in range(5))
        gb = "".join(rnd.choice(LETTERS) for _ in range(5))
        error = None
        if A.kind and B.kind and rnd.random() < 0.25:
            error = errors[step % len(errors)]
            step += 1
        a_call_logged = b
        a_number = B.serial
        a_verdict = "OK"
        b_verdict = "OK"
        if not B.kind:
            a_verdict = "NOLOG"
        if not A.kind:
            b_verdict = "NOLOG"
        if error == "nil":
            b_verdict = None          # B never logs it
            a_verdict = "NIL"
        elif error == "busted":
            a_call_logged = b[:-1] + "Z"          # no station's call ends in Z
            a_verdict = "BUSTED"
        elif error == "exchange":
            a_number = B.serial + 100
            a_verdict = "EXCHANGE"
        if A.kind:
            log(A, a_call_logged, band, moment, a_number, gb, A.serial, ga, a_verdict)
            if error == "dupe":
                # the same contact logged again two minutes on, same period
                again = moment + datetime.timedelta(minutes=2)
                if period(again.hour * 60 + again.minute) == period(minute):
                    log(A, b, band, again, B.serial, gb, A.serial, ga, "DUPE")
        if B.kind and b_verdict:
            log(B, a, band, moment, A.serial, ga, B.serial, gb, b_verdict)
        moment += datetime.timedelta(minutes=rnd.choice((0, 1, 1, 2)))
    # Contacts with stations that sent no log: worked by one log only, UNIQUE.
    first, second = logging[0], logging[2]
    log(first, "OH9UNQ", 80, START_LOCAL + datetime.timedelta(minutes=30), 7, "UNIQE", 99, "OMAAA", "UNIQUE")
    # One contact after the contest's end, in both logs: OUTSIDE for both.
    late = START_LOCAL + datetime.timedelta(minutes=PERIOD_MINUTES * PERIODS + 5)
    log(first, second.call, 40, late, 50, "MYOHA", 98, "MYOHB", "OUTSIDE")
    log(second, first.call, 40, late, 98, "MYOHB", 50, "MYOHA", "OUTSIDE")
    # A NOLOG station worked by one log only is UNIQUE, by more NOLOG.
    worked = {}
    for s in logging:
        for c in s.contacts:
            worked.setdefault(c["call"], set()).add(s.call)
    for (call, n), v in list(truth.items()):
        c = stations[call].contacts[n - 1]
        if v == "NOLOG" and len(worked[c["call"]]) < 2:
            truth[(call, n)] = "UNIQUE"
    return stations, truth


def cp437(text):
    return text.encode("cp437")


def kvl_bytes(station, contest=CONTEST):
    """A KARVELO log file, by its layout: head, 8 own groups, UserInfo, date,
    mode, own number, then 37-byte records. Times are local log times."""
    out = b"Karvelo lokitiedosto:\n\r" + cp437("Syysottelu " + station.call).ljust(64, b"\0") + b"\x1a"
    out += cp437(contest).ljust(32, b"\0")
    out += b"".join(cp437("OMAAA").ljust(6, b"\0") for _ in range(8))
    user = cp437(station.call).ljust(12, b"\0") + b"\0" * 32 + cp437(station.name).ljust(32, b"\0")
    user = user.ljust(470, b"\0")
    out += user
    out += struct.pack("<5h", START_LOCAL.day, START_LOCAL.month, START_LOCAL.year - 1900, 0, 1)
    for c in station.contacts:
        t = c["local"].hour * 60 + c["local"].minute
        out += struct.pack("<H11shh6shh6schB", t, cp437(c["call"]), 599, c["number_sent"],
                           cp437(c["group_sent"]), 599, c["number_rcvd"], cp437(c["group_rcvd"]),
                           b" ", c["band"], 0)
    return out


def cabrillo_text(station, name=None, damaged_line=False, older=False):
    """A Cabrillo 3.0 log in UTC, its QSO lines in the usual columns; older:
    as another logger writes Cabrillo 2.0, single blanks or tabs between the
    fields, numbers without leading zeros, calls in small letters and the
    transmitter number at the end of each QSO line."""
    lines = ["START-OF-LOG: %s" % ("2.0" if older else "3.0"), "CONTEST: SYYSOTTELU",
             "CALLSIGN: " + (station.call.lower() if older else station.call),
             "CATEGORY-OPERATOR: SINGLE-OP", "NAME: " + (name or station.name), "CREATED-BY: testi"]
    for c in station.contacts:
        utc = c["local"] - datetime.timedelta(hours=ZONE_HOURS)
        freq = "3520" if c["band"] == 80 else "7015"
        if older:
            lines.append("QSO:\t%s CW %s %s %s 599 %d %s %s 599 %d %s 0" % (
                freq, utc.strftime("%Y-%m-%d"), utc.strftime("%H%M"), station.call.lower(), c["number_sent"],
                c["group_sent"].lower(), c["call"].lower(), c["number_rcvd"], c["group_rcvd"]))
        else:
            lines.append("QSO: %5s CW %s %s %-13s %3s %03d %-5s %-13s %3s %03d %-5s" % (
                freq, utc.strftime("%Y-%m-%d"), utc.strftime("%H%M"), station.call, "599", c["number_sent"],
                c["group_sent"], c["call"], "599", c["number_rcvd"], c["group_rcvd"]))
        if damaged_line and len(lines) == 9:
            lines.append("QSO:  3520 CW 2026-09-12 07x1 %s 599 001 AAAAA OH1XX 599" % station.call)
    lines.append("END-OF-LOG:")
    return "\r\n".join(lines) + "\r\n"
