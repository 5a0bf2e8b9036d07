#!/usr/bin/python3
"""Starts Orca with a debug log and a preferences folder of the test's own.

/usr/bin/orca refuses to start while another process named orca runs, and
its --replace would end other users' copies; this runs Orca's own module, as
that script does once its checks have passed, under the name python3.

usage: orca_launch.py DEBUG_LOG PREFERENCES_FOLDER
"""

import sys

from orca import debug


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    log, preferences = sys.argv[1:]
    # Line by line, so that the test reads what Orca says as soon as it says it.
    debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")
    # The level of the SPEECH OUTPUT lines, without the finer tracing.
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF

    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(preferences, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
