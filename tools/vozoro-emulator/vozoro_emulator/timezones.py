"""x AT TIME ZONE zone as the service reads it: x a time or a time stamp,
with a time zone or not, the answer a time or time stamp with a time zone,
binding closer than any operator (x AT TIME ZONE 'UTC' + INTERVAL '1' HOUR
is an hour after x in UTC). The emulator's session and its values with a
time zone are UTC's, so at a zone of UTC x keeps its clock, and SQLite
reads x alone. Another zone is not computed and fails naming the form,
before anything runs."""
from . import expressions, resulttypes, temporal


def _zoned(sig, declared):
    found = []
    expressions.walk(sig, declared, lambda node: found.append(node) if node.kind == "zoned" else None)
    return found


def zone_fault(sig, declared):
    """(kind, index of the token, reason) of the first AT TIME ZONE the
    service refuses or the emulator does not compute; None for none."""
    for k in range(len(sig) - 2):
        if [t.text.upper() for t in sig[k:k + 3] if t.kind == "word"] == ["AT", "TIME", "ZONE"]:
            zone = sig[k + 3] if k + 3 < len(sig) else None
            if zone is not None and not (zone.kind == "str" or (zone.kind == "word"
                                                                 and zone.text.upper() == "INTERVAL")):
                return ("SYNTAX_ERROR", k + 3, "mismatched input '%s'. Expecting: 'INTERVAL', <string>" % zone.text)
    for node in _zoned(sig, declared):
        value, zone = node.kids[0], node.extra
        if value.vtype is not None and node.vtype is None:
            return ("TYPE_MISMATCH", expressions.location(value), "Type of value must be a time or timestamp with or "
                    "without time zone (actual %s)" % expressions.shown_type(value))
        if zone.op != "text" or not temporal.is_utc(resulttypes.unquote(sig[zone.lo])):
            shown = " ".join(t.text for t in sig[node.kids[0].hi:node.hi])
            return ("NOT_SUPPORTED", node.kids[0].hi,
                    "%s is not computed by the emulator (it computes the zone UTC only)" % shown)
    return None


def written(translator, node):
    """SQLite's text of x AT TIME ZONE a zone of UTC: x's value, under no column's name."""
    return "(+%s)" % translator.sub(node.kids[0])
