"""Dates, times and timestamps as the service compares and computes them.

SQLite keeps them as text, so one value can be written several ways
('...59.999' and '...59.999000000'); every comparison, every date function
and every typed literal goes through the parsed value instead.
"""
import calendar
import datetime
import re

_TIMESTAMP = re.compile(r"^\s*(\d{4})-(\d{1,2})-(\d{1,2})"
                        r"(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*$")
_TIME = re.compile(r"^\s*(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?\s*$")

NANOS_PER_SECOND = 10 ** 9
NANOS_PER_DAY = 86400 * NANOS_PER_SECOND
_UNIT_NANOS = {"millisecond": 10 ** 6, "second": NANOS_PER_SECOND, "minute": 60 * NANOS_PER_SECOND,
               "hour": 3600 * NANOS_PER_SECOND, "day": NANOS_PER_DAY, "week": 7 * NANOS_PER_DAY}
_UNIT_MONTHS = {"month": 1, "quarter": 3, "year": 12}
_DAY_NAMES = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
_MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                "October", "November", "December"]


class TemporalError(ValueError):
    """A value or unit the service refuses; the text is the failure reason."""


class Temporal:
    """kind is "date", "time" or "timestamp"; day is a date (None for a time)."""

    def __init__(self, kind, day, nanos):
        self.kind = kind
        self.day = day
        self.nanos = nanos          # since midnight

    def text(self):
        if self.kind == "date":
            return self.day.isoformat()
        seconds, fraction = divmod(self.nanos, NANOS_PER_SECOND)
        clock = "%02d:%02d:%02d.%09d" % (seconds // 3600, seconds // 60 % 60, seconds % 60, fraction)
        return clock if self.kind == "time" else self.day.isoformat() + " " + clock

    def instant(self):
        """Nanoseconds since 0001-01-01 (a time counts from midnight)."""
        return (self.day.toordinal() * NANOS_PER_DAY if self.day else 0) + self.nanos

    def seconds_of_day(self):
        return self.nanos // NANOS_PER_SECOND


def _clock(hour, minute, second, fraction):
    hour, minute, second = int(hour), int(minute), int(second or 0)
    if hour > 23 or minute > 59 or second > 59:
        return None
    return (hour * 3600 + minute * 60 + second) * NANOS_PER_SECOND + int((fraction or "").ljust(9, "0"))


def parse(value):
    """The Temporal a text stands for, or None."""
    if not isinstance(value, str):
        return None
    match = _TIMESTAMP.match(value)
    if match:
        year, month, day, hour, minute, second, fraction = match.groups()
        try:
            date = datetime.date(int(year), int(month), int(day))
        except ValueError:
            return None
        if hour is None:
            return Temporal("date", date, 0)
        nanos = _clock(hour, minute, second, fraction)
        return None if nanos is None else Temporal("timestamp", date, nanos)
    match = _TIME.match(value)
    if match:
        nanos = _clock(*match.groups())
        return None if nanos is None else Temporal("time", None, nanos)
    return None


def parse_as(value, kind):
    """value read as a `kind` literal (a date, time or timestamp), or None."""
    parsed = parse(value)
    if parsed is None:
        return None
    if kind == "timestamp" and parsed.kind in ("date", "timestamp"):
        return Temporal("timestamp", parsed.day, parsed.nanos)
    if kind == "date" and parsed.kind == "date":
        return parsed
    if kind == "time" and parsed.kind == "time":
        return parsed
    return None


def canonical(value, kind):
    """The one text of a `kind` literal's value; None when it is none."""
    parsed = parse_as(value, kind)
    return None if parsed is None else parsed.text()


def compare(left, right):
    """The collation of date, time and timestamp columns."""
    a, b = parse(left), parse(right)
    if a is not None and b is not None:
        x, y = a.instant(), b.instant()
    elif a is None and b is None:
        x, y = left, right
    else:
        # Values that are none of them sort after those that are.
        return 1 if a is None else -1
    return (x > y) - (x < y)


def _required(value, what):
    parsed = parse(value)
    if parsed is None:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a %s" % (value, what))
    return parsed


def _unit(unit):
    name = str(unit).strip().lower()
    if name not in _UNIT_NANOS and name not in _UNIT_MONTHS:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a valid time unit" % unit)
    return name


def _add_months(day, months):
    index = day.year * 12 + day.month - 1 + months
    year, month = divmod(index, 12)
    if not 1 <= year <= 9999:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: the result is out of range")
    return datetime.date(year, month + 1, min(day.day, calendar.monthrange(year, month + 1)[1]))


def date_add(unit, amount, value):
    if unit is None or amount is None or value is None:
        return None
    name = _unit(unit)
    parsed = _required(value, "date, time or timestamp")
    amount = int(amount)
    if parsed.kind == "date" and name in ("millisecond", "second", "minute", "hour"):
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a valid DATE field" % unit)
    if parsed.kind == "time" and name not in ("millisecond", "second", "minute", "hour"):
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a valid TIME field" % unit)
    if name in _UNIT_MONTHS:
        return Temporal(parsed.kind, _add_months(parsed.day, amount * _UNIT_MONTHS[name]), parsed.nanos).text()
    total = parsed.instant() + amount * _UNIT_NANOS[name]
    if parsed.kind == "time":
        return Temporal("time", None, total % NANOS_PER_DAY).text()
    days, nanos = divmod(total, NANOS_PER_DAY)
    try:
        return Temporal(parsed.kind, datetime.date.fromordinal(days), nanos).text()
    except (ValueError, OverflowError):
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: the result is out of range")


_CLOCK_UNITS = ("millisecond", "second", "minute", "hour")


def date_trunc(unit, value):
    """The value cut down to the start of its unit (a week starts on Monday)."""
    if unit is None or value is None:
        return None
    name = _unit(unit)
    parsed = _required(value, "date, time or timestamp")
    if parsed.kind == "date" and name in _CLOCK_UNITS:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a valid DATE field" % unit)
    if parsed.kind == "time" and name not in _CLOCK_UNITS:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a valid TIME field" % unit)
    day, nanos = parsed.day, parsed.nanos
    if name in _UNIT_MONTHS:
        months = _UNIT_MONTHS[name]
        day, nanos = datetime.date(day.year, (day.month - 1) // months * months + 1, 1), 0
    elif name in ("week", "day"):
        day, nanos = day - datetime.timedelta(days=day.weekday() if name == "week" else 0), 0
    else:
        nanos -= nanos % _UNIT_NANOS[name]
    return Temporal(parsed.kind, day, nanos).text()


def _toward_zero(numerator, denominator):
    quotient = abs(numerator) // denominator
    return quotient if numerator >= 0 else -quotient


def date_diff(unit, first, second):
    """second - first in whole units, cut toward zero."""
    if unit is None or first is None or second is None:
        return None
    name = _unit(unit)
    a = _required(first, "date, time or timestamp")
    b = _required(second, "date, time or timestamp")
    if name in _UNIT_NANOS:
        return _toward_zero(b.instant() - a.instant(), _UNIT_NANOS[name])
    if a.day is None or b.day is None:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a valid TIME field" % unit)
    months = (b.day.year - a.day.year) * 12 + b.day.month - a.day.month
    rest_a, rest_b = (a.day.day, a.nanos), (b.day.day, b.nanos)
    if months > 0 and rest_b < rest_a:
        months -= 1
    elif months < 0 and rest_b > rest_a:
        months += 1
    return _toward_zero(months, _UNIT_MONTHS[name])


def field(name, value):
    """One field of a value, as EXTRACT and the one-field functions give it."""
    if value is None:
        return None
    key = str(name).strip().lower()
    interval = parse_interval(value) if parse(value) is None else None
    if interval is not None:
        return _interval_field(key, *interval)
    parsed = _required(value, "date, time or timestamp")
    if key in ("timezone_hour", "timezone_minute"):
        # A value with a time zone is UTC's (the check before the statement ran took no other).
        return 0
    seconds = parsed.seconds_of_day()
    clock = {"hour": seconds // 3600, "minute": seconds // 60 % 60, "second": seconds % 60,
             "millisecond": parsed.nanos // 10 ** 6 % 1000}
    if key in clock:
        return clock[key]
    day = parsed.day
    if day is None:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: %s cannot be taken from a time" % name)
    dates = {"year": day.year, "quarter": (day.month - 1) // 3 + 1, "month": day.month, "week": day.isocalendar()[1],
             "day": day.day, "day_of_month": day.day, "day_of_week": day.isoweekday(), "dow": day.isoweekday(),
             "day_of_year": day.timetuple().tm_yday, "doy": day.timetuple().tm_yday,
             "year_of_week": day.isocalendar()[0], "yow": day.isocalendar()[0]}
    if key not in dates:
        raise TemporalError("SYNTAX_ERROR: '%s' is not a field of a date" % name)
    return dates[key]


def date_format(value, pattern):
    """The MySQL-style formatting of the service's date_format."""
    if value is None or pattern is None:
        return None
    parsed = _required(value, "date or timestamp")
    if parsed.day is None:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: date_format takes a date or a timestamp")
    day = parsed.day
    seconds = parsed.seconds_of_day()
    hour, minute, second = seconds // 3600, seconds // 60 % 60, seconds % 60
    twelve = hour % 12 or 12
    codes = {
        "a": _DAY_NAMES[day.weekday()][:3], "b": _MONTH_NAMES[day.month - 1][:3], "c": str(day.month),
        "d": "%02d" % day.day, "e": str(day.day), "f": "%06d" % (parsed.nanos % NANOS_PER_SECOND // 1000),
        "H": "%02d" % hour, "h": "%02d" % twelve, "I": "%02d" % twelve, "i": "%02d" % minute,
        "j": "%03d" % day.timetuple().tm_yday, "k": str(hour), "l": str(twelve), "M": _MONTH_NAMES[day.month - 1],
        "m": "%02d" % day.month, "p": "AM" if hour < 12 else "PM", "S": "%02d" % second, "s": "%02d" % second,
        "T": "%02d:%02d:%02d" % (hour, minute, second), "W": _DAY_NAMES[day.weekday()],
        "w": str(day.isoweekday() % 7), "Y": "%04d" % day.year, "y": "%02d" % (day.year % 100), "%": "%",
    }
    out, i = [], 0
    while i < len(pattern):
        if pattern[i] == "%" and i + 1 < len(pattern):
            out.append(codes.get(pattern[i + 1], pattern[i + 1]))
            i += 2
        else:
            out.append(pattern[i])
            i += 1
    return "".join(out)


def now():
    moment = datetime.datetime.now(datetime.timezone.utc)
    nanos = ((moment.hour * 60 + moment.minute) * 60 + moment.second) * NANOS_PER_SECOND \
        + moment.microsecond // 1000 * 10 ** 6
    return Temporal("timestamp", moment.date(), nanos).text()


# -- intervals ------------------------------------------------------------
#
# An interval is kept as the service writes it: a year-to-month one as
# "years-months" ("1-2", "-0-1"), a day-to-second one as "days hh:mm:ss.fff"
# ("60 00:00:00.000"), so that the text SQLite carries is the cell's text.

YEAR_TO_MONTH = "interval year to month"
DAY_TO_SECOND = "interval day to second"
NANOS_PER_MILLI = 10 ** 6
_MILLIS_PER_DAY = NANOS_PER_DAY // NANOS_PER_MILLI
_YEAR_MONTH_TEXT = re.compile(r"^(-?)(\d+)-(\d+)$")
_DAY_SECOND_TEXT = re.compile(r"^(-?)(\d+) (\d{2}):(\d{2}):(\d{2})\.(\d{3})$")
_FIELDS = ("YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND")
_FIELD_MILLIS = {"DAY": _MILLIS_PER_DAY, "HOUR": 3600000, "MINUTE": 60000, "SECOND": 1000}
_FIELD_MONTHS = {"YEAR": 12, "MONTH": 1}


def interval_type(first):
    """The type of an INTERVAL literal whose first field is first."""
    return YEAR_TO_MONTH if first.upper() in _FIELD_MONTHS else DAY_TO_SECOND


def _year_month_text(months):
    sign, months = ("-", -months) if months < 0 else ("", months)
    return "%s%d-%d" % (sign, months // 12, months % 12)


def _day_second_text(millis):
    sign, millis = ("-", -millis) if millis < 0 else ("", millis)
    seconds, fraction = divmod(millis, 1000)
    return "%s%d %02d:%02d:%02d.%03d" % (sign, seconds // 86400, seconds // 3600 % 24, seconds // 60 % 60,
                                         seconds % 60, fraction)


def interval_literal(value, first, last=None):
    """The text of INTERVAL 'value' first [TO last], or None where the
    service reads no interval there."""
    first, last = first.upper(), (last or first).upper()
    if first not in _FIELDS or last not in _FIELDS or _FIELDS.index(last) < _FIELDS.index(first) or (
            (first in _FIELD_MONTHS) != (last in _FIELD_MONTHS)):
        return None
    text = value.strip()
    sign = -1 if text.startswith("-") else 1
    text = text[1:] if text[:1] in "+-" else text
    if first in _FIELD_MONTHS:
        if first != last:
            match = re.match(r"^(\d+)-(\d+)$", text)
            return _year_month_text(sign * (int(match.group(1)) * 12 + int(match.group(2)))) if match else None
        return _year_month_text(sign * int(text) * _FIELD_MONTHS[first]) if text.isdigit() else None
    # Fields from first to last: the first may be any count, days apart from
    # the clock by a blank, the clock's fields by colons, seconds with a fraction.
    fields = _FIELDS[_FIELDS.index(first):_FIELDS.index(last) + 1]
    if first == "DAY" and len(fields) > 1:
        days, blank, clock = text.partition(" ")
        if not blank:
            return None
        parts = [days] + clock.split(":")
    else:
        parts = text.split(":")
    if len(parts) != len(fields):
        return None
    millis = 0
    for name, part in zip(fields, parts):
        match = re.match(r"^(\d+)(?:\.(\d+))?$", part) if name == "SECOND" else re.match(r"^(\d+)$", part)
        if not match:
            return None
        millis += int(match.group(1)) * _FIELD_MILLIS[name]
        if name == "SECOND" and match.group(2):
            millis += int(match.group(2)[:3].ljust(3, "0"))
    return _day_second_text(sign * millis)


def parse_interval(value):
    """(type, months or milliseconds) of an interval's text, or None."""
    if not isinstance(value, str):
        return None
    match = _DAY_SECOND_TEXT.match(value)
    if match:
        sign, days, hours, minutes, seconds, millis = match.groups()
        total = (((int(days) * 24 + int(hours)) * 60 + int(minutes)) * 60 + int(seconds)) * 1000 + int(millis)
        return DAY_TO_SECOND, -total if sign else total
    match = _YEAR_MONTH_TEXT.match(value)
    if match:
        total = int(match.group(2)) * 12 + int(match.group(3))
        return YEAR_TO_MONTH, -total if match.group(1) else total
    return None


def _toward_zero_rest(numerator, denominator):
    """What is left of numerator after its whole denominators, with its sign."""
    return numerator - _toward_zero(numerator, denominator) * denominator


# A day-to-second interval's fields: the milliseconds of each, and of the one above.
_DAY_SECOND_FIELDS = {"day": (_MILLIS_PER_DAY, None), "day_of_month": (_MILLIS_PER_DAY, None),
                      "hour": (3600000, _MILLIS_PER_DAY),
                      "minute": (60000, 3600000), "second": (1000, 60000), "millisecond": (1, 1000)}


def _interval_field(key, kind, amount):
    """A field of an interval of its kind, each with the interval's sign (the
    hours of -1 01:00:00 are -1): the years and months of a year-to-month
    one, the days, hours, minutes, seconds and milliseconds of a day-to-second one."""
    if kind == YEAR_TO_MONTH and key in ("year", "month"):
        return _toward_zero(amount, 12) if key == "year" else _toward_zero_rest(amount, 12)
    if kind == DAY_TO_SECOND and key in _DAY_SECOND_FIELDS:
        unit, above = _DAY_SECOND_FIELDS[key]
        return _toward_zero(amount if above is None else _toward_zero_rest(amount, above), unit)
    raise TemporalError("INVALID_FUNCTION_ARGUMENT: %s cannot be taken from an %s" % (key, kind))


def _interval_text(kind, amount):
    return _year_month_text(amount) if kind == YEAR_TO_MONTH else _day_second_text(amount)


def interval_negate(value):
    parsed = parse_interval(value)
    return None if parsed is None else _interval_text(parsed[0], -parsed[1])


def interval_compare(left, right):
    """The collation of intervals: by their lengths; texts that are none after them."""
    a, b = parse_interval(left), parse_interval(right)
    x = (0, a[1]) if a is not None else (1, left)
    y = (0, b[1]) if b is not None else (1, right)
    return (x > y) - (x < y)


def interval_key(value):
    """A number that orders intervals of one kind as their lengths do."""
    parsed = parse_interval(value)
    return None if parsed is None else parsed[1]


def _shifted(moment, interval, sign):
    """A date, time or time stamp moved by an interval's length."""
    kind, amount = interval
    amount *= sign
    if kind == YEAR_TO_MONTH:
        if moment.day is None:
            raise TemporalError("INVALID_FUNCTION_ARGUMENT: a time takes no year-to-month interval")
        return Temporal(moment.kind, _add_months(moment.day, amount), moment.nanos)
    if moment.kind == "date" and amount % _MILLIS_PER_DAY:
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: Cannot %s hour, minutes or seconds %s a date"
                            % (("add", "to") if sign > 0 else ("subtract", "from")))
    amount *= NANOS_PER_MILLI
    if moment.kind == "time":
        return Temporal("time", None, (moment.nanos + amount) % NANOS_PER_DAY)
    days, nanos = divmod(moment.instant() + amount, NANOS_PER_DAY)
    try:
        return Temporal(moment.kind, datetime.date.fromordinal(days), nanos)
    except (ValueError, OverflowError):
        raise TemporalError("INVALID_FUNCTION_ARGUMENT: the result is out of range")


def _operand(value, vtype):
    """A value of arithmetic read by its type (by its text where that is not
    known): ("interval", (kind, amount)) or ("moment", Temporal)."""
    name = (vtype or "").strip().lower()
    if name.startswith("interval") or (not name and parse_interval(value) is not None):
        parsed = parse_interval(value)
        if parsed is not None:
            return "interval", parsed
    else:
        parsed = parse(value)
        if parsed is not None:
            kind = "time" if name.startswith("time ") or name == "time" else \
                "timestamp" if name.startswith("timestamp") else parsed.kind
            return "moment", Temporal(kind, parsed.day, parsed.nanos) if kind != "time" else parsed
    raise TemporalError("INVALID_FUNCTION_ARGUMENT: '%s' is not a %s" % (value, name or "date, time or interval"))


def arithmetic(op, left, right, left_type, right_type):
    """left op right (op + or -) of dates, times, time stamps and intervals:
    a moment moved by an interval, the day-to-second interval between two
    moments, or two intervals of one kind added up."""
    if left is None or right is None:
        return None
    (lk, a), (rk, b) = _operand(left, left_type), _operand(right, right_type)
    sign = 1 if op == "+" else -1
    if lk == "moment" and rk == "interval":
        return _shifted(a, b, sign).text()
    if lk == "interval" and rk == "moment" and sign > 0:
        return _shifted(b, a, 1).text()
    if lk == rk == "interval" and a[0] == b[0]:
        return _interval_text(a[0], a[1] + sign * b[1])
    if lk == rk == "moment" and sign < 0 and (a.day is None) == (b.day is None):
        return _day_second_text(_toward_zero(a.instant() - b.instant(), NANOS_PER_MILLI))
    raise TemporalError("INVALID_FUNCTION_ARGUMENT: %s %s %s is not computed" % (left_type, op, right_type))


# -- time zones -------------------------------------------------------------
#
# The emulator's session runs in UTC, and a value with a time zone is kept as
# its UTC clock: a time or time stamp AT TIME ZONE a zone of UTC is its own
# value with that zone.

_UTC_NAMES = {"utc", "z", "ut", "uct", "gmt", "gmt0", "greenwich", "universal", "zulu", "+00:00", "-00:00"}


def zoned_type(vtype):
    """The type of a value of vtype AT TIME ZONE: a time or time stamp with
    a time zone; None for a value of another kind or of no known type."""
    text = " ".join((vtype or "").strip().lower().split())
    for base in ("timestamp", "time"):
        if text.startswith(base) and not (base == "time" and text.startswith("timestamp")):
            return base + " with time zone"
    return None


def is_utc(zone):
    """Whether a time zone's name is one of UTC's (Etc/UTC, GMT, Z, +00:00, ...), in any case."""
    name = zone.strip().lower()
    return (name[4:] if name.startswith("etc/") else name) in _UTC_NAMES


def as_timestamp(value):
    """A date or time stamp as the time stamp it is (a date at midnight)."""
    parsed = parse(value)
    if parsed is None or parsed.day is None:
        return value
    return Temporal("timestamp", parsed.day, parsed.nanos).text()
