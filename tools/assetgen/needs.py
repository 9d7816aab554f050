"""Makes sure the generator's scripts run under an interpreter that has
Debian's pycairo and numpy: when the first python3 on the PATH (a pyenv or
virtual-env one) lacks them, the script starts again under /usr/bin/python3.

Depends on: the standard library only (it runs before cairo can be imported).
Never: installs anything, or loops (it re-runs at most once, under a
different interpreter).
"""
import os
import sys

SYSTEM = "/usr/bin/python3"


def ensure():
    try:
        import cairo  # noqa: F401
        import numpy  # noqa: F401
    except ImportError:
        if os.path.exists(SYSTEM) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM):
            os.execv(SYSTEM, [SYSTEM] + sys.argv)
        raise
    here = os.path.dirname(os.path.abspath(__file__))
    if here not in sys.path:
        sys.path.insert(0, here)
