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
    parsed = _required(value, "date, time or timestamp")
    key = str(name).strip().lower()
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
