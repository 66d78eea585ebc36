"""EXTRACT and the one-field functions (year, month, day, hour, ...) as the
service checks them before a statement runs: each field of the kinds of
value it takes, a date, a time, a time stamp or an interval of its kind
(the day of a day-to-second interval, the year of a year-to-month one).
What it refuses is refused before any row is read, so a statement over no
rows fails as it does over rows."""
from . import expressions, values

_DATES = {"date", "timestamp", "timestamp with time zone"}
_CLOCKS = {"time", "time with time zone", "timestamp", "timestamp with time zone"}
_YEAR_TO_MONTH = "interval year to month"
_DAY_TO_SECOND = "interval day to second"

# The kinds of value each EXTRACT field takes.
_EXTRACT = dict(
    [(f, _DATES | {_YEAR_TO_MONTH}) for f in ("YEAR", "MONTH")]
    + [("DAY", _DATES | {_DAY_TO_SECOND})]
    + [(f, _DATES) for f in ("QUARTER", "WEEK", "DAY_OF_MONTH", "DAY_OF_WEEK", "DOW", "DAY_OF_YEAR", "DOY",
                             "YEAR_OF_WEEK", "YOW")]
    + [(f, _CLOCKS | {_DAY_TO_SECOND}) for f in ("HOUR", "MINUTE", "SECOND")]
    + [(f, {"time with time zone", "timestamp with time zone"}) for f in ("TIMEZONE_HOUR", "TIMEZONE_MINUTE")])

# The kinds of value each one-field function takes; a date where a clock's
# field is asked for is that day at midnight, as the service brings it to a
# time stamp for them.
_FUNCTIONS = dict(
    [(f, _DATES | {_YEAR_TO_MONTH}) for f in ("YEAR", "MONTH")]
    + [(f, _DATES | {_DAY_TO_SECOND}) for f in ("DAY", "DAY_OF_MONTH")]
    + [(f, _DATES) for f in ("QUARTER", "WEEK", "DAY_OF_WEEK", "DOW", "DAY_OF_YEAR", "DOY", "YEAR_OF_WEEK",
                             "YOW")]
    + [(f, _CLOCKS | {"date", _DAY_TO_SECOND}) for f in ("HOUR", "MINUTE", "SECOND", "MILLISECOND")])


def _kind(vtype):
    """The kind of value a type is, as the rules above name them."""
    text = " ".join((vtype or "").strip().lower().split())
    base = values.base_name(text)
    if base in ("time", "timestamp") and text.endswith("with time zone"):
        return base + " with time zone"
    return base


def _taken(vtype, kinds):
    """Whether a value of the type is one of the kinds; a type not known here is."""
    return vtype is None or _kind(vtype) in kinds


def field_fault(sig, declared):
    """(kind, index of the token, reason) of the first EXTRACT or one-field
    function the service refuses (a field no EXTRACT names, a value of a
    kind the field is not taken from); None for none."""
    found = []

    def visit(node):
        if found or node.kind != "call" or node.extra["windowed"]:
            return
        if node.op == "EXTRACT" and node.extra["inner"] is not None:
            lo, close = node.extra["inner"]
            if lo + 1 >= close or sig[lo].kind != "word" or not (
                    sig[lo + 1].kind == "word" and sig[lo + 1].text.upper() == "FROM"):
                return
            field = sig[lo].text.upper()
            if field not in _EXTRACT:
                found.append(("SYNTAX_ERROR", node.lo, "Invalid EXTRACT field: %s" % sig[lo].text))
                return
            value, end = expressions.parse_at(sig, declared, lo + 2)
            if value is not None and end == close and not _taken(value.vtype, _EXTRACT[field]):
                found.append(("TYPE_MISMATCH", expressions.location(value), "Cannot extract %s from %s"
                              % (field, expressions.shown_type(value))))
        elif node.op in _FUNCTIONS and len(node.kids) == 1:
            vtype = node.kids[0].vtype
            # Of NULL the service takes one of the function's kinds.
            if vtype != expressions.UNKNOWN and not _taken(vtype, _FUNCTIONS[node.op]):
                found.append(("FUNCTION_NOT_FOUND", node.lo, "Unexpected parameters (%s) for function %s"
                              % (expressions.shown_type(node.kids[0]), node.op.lower())))

    expressions.walk(sig, declared, visit)
    return found[0] if found else None
