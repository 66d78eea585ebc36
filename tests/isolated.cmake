# Tests that run in a process of their own, one line each.
