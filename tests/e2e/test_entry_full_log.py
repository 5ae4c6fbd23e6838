# SPDX-License-Identifier: GPL-3.0-or-later
"""A log that fills up: the warning at 50 records left, the refusal when
full, and the window after the refusal."""
import unittest

from entry_steps import EntryTestCase, log_row, memory_for, wait_row


class FullLog(EntryTestCase):
    # The smallest log the program accepts holds 100 records: 99 contacts.
    CAPACITY = 100

    @staticmethod
    def call(i):
        letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        return "2" + letters[i // 26 % 26] + letters[i % 26] + "Q"

    def burst(self, s, first, last):
        """Contacts first..last-1 typed in one go (no key here is one that a
        message box would take)."""
        s.type("".join(self.call(i) + "\r" for i in range(first, last)))

    def test_warning_at_50_left_and_refusal_when_full(self):
        C = self.CAPACITY
        s = self.new_log(frozen=True, memory=memory_for(C))
        warn = "Varoitus: Muistiä jäljellä enää 50 QSOon!"
        full = "Muistia ei ole enää jäljellä!"
        # Contact 49 makes the new row the 50th record (C - 50).
        self.burst(s, 0, 48)
        wait_row(s, 4, "│OH%-8s│" % self.call(47))
        self.assertNotIn(warn, s.screen_text())
        self.burst(s, 48, 49)
        s.wait_for(warn)
        s.keys("Enter")
        s.wait_gone(warn)
        self.burst(s, 49, C - 2)
        wait_row(s, 4, "│OH%-8s│" % self.call(C - 3))
        self.assertNotIn(full, s.screen_text())
        self.assertNotIn(warn, s.screen_text())
        self.wait_summary(s, " YHT:", (C - 2, 0, 1))
        self.burst(s, C - 2, C - 1)  # contact 99 fills the log
        s.wait_for(full)
        self.assertNotIn(warn, s.screen_text())
        s.keys("Enter")
        s.wait_gone(full)
        # The cursor stays on the last contact; no new row was made.
        s.wait_value(lambda: log_row(s, 5)[6:16].strip(), "OH" + self.call(C - 2))
        s.wait_cursor(row=20)
        row = log_row(s, 5)
        self.wait_summary(s, " YHT:", (C - 1, 0, 1))
        # Ctrl-N in the full log is refused the same way.
        s.keys("C-n")
        s.wait_for(full)
        s.keys("Enter")
        s.wait_gone(full)
        s.wait_value(lambda: log_row(s, 5), row)

    def test_refused_row_leaves_each_contact_shown_once(self):
        # After the refusal the cursor stays on the last contact, on the
        # bottom row; the row above it must show the contact before it, not
        # a second copy of the last one.
        C = self.CAPACITY
        s = self.new_log(frozen=True, memory=memory_for(C))
        self.burst(s, 0, 49)
        s.wait_for("Varoitus: Muistiä jäljellä enää 50 QSOon!")
        s.keys("Enter")
        self.burst(s, 49, C - 1)
        s.wait_for("Muistia ei ole enää jäljellä!")
        s.keys("Enter")
        s.wait_gone("Muistia ei ole enää jäljellä!")
        s.wait_value(lambda: [log_row(s, r)[6:16].strip() for r in range(6)],
                     ["OH" + self.call(i) for i in range(C - 7, C - 1)])
        s.wait_cursor(row=20)


if __name__ == "__main__":
    unittest.main()
