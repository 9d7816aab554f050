"""Writes the engine's XML property lists (dictionaries, arrays, strings,
integers, reals, booleans) with a stable key order.

Depends on: the standard library.
Never: sorts or reorders keys (the order of sub-sprites in a file is meaningful).
"""
from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
          '<plist version="1.0">\n')


def _value(v, ind):
    pad = "\t" * ind
    if isinstance(v, bool):
        return pad + ("<true/>" if v else "<false/>") + "\n"
    if isinstance(v, int):
        return pad + "<integer>%d</integer>\n" % v
    if isinstance(v, float):
        return pad + "<real>%s</real>\n" % repr(round(v, 6))
    if isinstance(v, str):
        return pad + "<string>%s</string>\n" % escape(v)
    if isinstance(v, dict):
        out = pad + "<dict>\n"
        for k, x in v.items():
            out += pad + "\t<key>%s</key>\n" % escape(str(k)) + _value(x, ind + 1)
        return out + pad + "</dict>\n"
    if isinstance(v, (list, tuple)):
        out = pad + "<array>\n"
        for x in v:
            out += _value(x, ind + 1)
        return out + pad + "</array>\n"
    raise TypeError("cannot write %r to a property list" % (v,))


def dumps(root):
    return HEADER + _value(root, 0) + "</plist>\n"
