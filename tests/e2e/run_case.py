#!/usr/bin/python3
"""Runs one end-to-end case: run_case.py CASE --client EXE --driver EXE --service BIN
--artifacts DIR. Prints what failed and exits 1 on failure."""
import argparse
import sys
import traceback

from cases import CASES
from harness import Case, CaseFailure


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    for option in ("client", "driver", "service", "artifacts"):
        parser.add_argument("--" + option, required=True)
    paths = parser.parse_args()
    run, locale = CASES[paths.case]
    try:
        with Case(paths.case, paths, locale) as case:
            run(case)
    except CaseFailure as failure:
        print("FAILED: %s" % failure)
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
