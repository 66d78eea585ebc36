"""Cell texts and column descriptions, written from the declared Vozoro type.

SQLite keeps values by affinity (a REAL drops trailing zeros, a CHAR(n) is not
padded), so the text a client sees is made here from the type the table
declared, or from the value's own kind when no table declared one.

Decimal, date, time and timestamp columns keep their values as text, so that
no digit of a decimal is lost to a double, and compare them through
collations of their own: 12.5 equals 12.50, and a timestamp equals itself
whatever number of fraction digits it is written with.
"""
import decimal
import math
import re
import struct

from . import temporal

_DECIMAL = re.compile(r"^\s*decimal\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)\s*$", re.I)
_LENGTH = re.compile(r"^\s*(?:var)?char\s*\(\s*(\d+)\s*\)\s*$", re.I)
UNBOUNDED_PRECISION = 2147483647
MAX_DECIMAL_PRECISION = 38

DECIMAL_COLLATION = "vdecimal"
TEMPORAL_COLLATION = "vtemporal"
INTERVAL_COLLATION = "vinterval"

_PRECISION = {"boolean": 0, "tinyint": 3, "smallint": 5, "integer": 10, "int": 10, "bigint": 19,
              "real": 17, "float": 17, "double": 17, "date": 0, "time": 3, "timestamp": 3}


def base_name(vtype):
    text = (vtype or "").strip().lower()
    for stop in ("<", "("):
        if stop in text:
            text = text[:text.index(stop)]
    return text.strip()


def kind_type(value):
    """The type a client sees for a value that no table declared."""
    if isinstance(value, bool) or isinstance(value, int):
        return "bigint"
    if isinstance(value, float):
        return "double"
    if isinstance(value, (bytes, bytearray)):
        return "varbinary"
    return "varchar"


def _decimal_key(text):
    try:
        number = decimal.Decimal(text)
    except (decimal.InvalidOperation, TypeError):
        return (1, text)
    return (0, number) if number.is_finite() else (1, text)


def decimal_compare(left, right):
    """The collation of decimal columns: by value; texts that are no number after the numbers."""
    a, b = _decimal_key(left), _decimal_key(right)
    return (a > b) - (a < b)


def register_collations(connection):
    """Every connection that reads or creates tables needs them."""
    connection.create_collation(DECIMAL_COLLATION, decimal_compare)
    connection.create_collation(TEMPORAL_COLLATION, temporal.compare)
    connection.create_collation(INTERVAL_COLLATION, temporal.interval_compare)


def sqlite_affinity(vtype):
    """The column type SQLite stores a Vozoro type under."""
    base = base_name(vtype)
    if base == "boolean":
        # No affinity: a text such as '0.5' must reach the boolean check as
        # text, not as the number INTEGER affinity would make of it.
        return ""
    if base in ("tinyint", "smallint", "int", "integer", "bigint"):
        return "INTEGER"
    if base in ("real", "float", "double"):
        return "REAL"
    if base == "decimal":
        return "TEXT COLLATE " + DECIMAL_COLLATION
    if base in ("date", "time", "timestamp"):
        return "TEXT COLLATE " + TEMPORAL_COLLATION
    if base in ("varbinary", "binary"):
        return "BLOB"
    return "TEXT"


def _hex_pairs(data):
    return " ".join("%02x" % b for b in data)


def float32(number):
    """A double as a REAL (32-bit) holds it; OverflowError beyond its range."""
    return struct.unpack("<f", struct.pack("<f", number))[0]


def double_text(number):
    """A double as the service writes it: 1.5, 100.0, 1.0E20, 1.0E-5."""
    if number != number:
        return "NaN"
    if number in (_INFINITY, -_INFINITY):
        return "Infinity" if number > 0 else "-Infinity"
    if number == 0 or 1e-3 <= abs(number) < 1e7:
        # Python's shortest digits, which it writes plainly over this range.
        return repr(float(number))
    # At least two digits are written (d.d), so of two the nearest: 4.9E-324, not 5.0E-324.
    two = "%.2g" % number
    exact = decimal.Decimal(two if float(two) == number else repr(float(number)))
    digits = "".join(map(str, exact.as_tuple().digits)).rstrip("0") or "0"
    return "%s%s.%sE%d" % ("-" if number < 0 else "", digits[0], digits[1:] or "0", exact.adjusted())


def real_text(number):
    """A real as the service writes it: the shortest text that reads back as
    the same 32-bit float (1.1, not the double nearest it), in a double's form."""
    if number != number or number in (_INFINITY, -_INFINITY):
        return double_text(number)
    try:
        single = float32(number)
    except OverflowError:
        return double_text(math.copysign(_INFINITY, number))
    for digits in range(2, 10):
        shorter = float("%.*g" % (digits, single))
        if _nearest_single(shorter) == single:
            return double_text(shorter)
    return double_text(single)


_LARGEST_SINGLE = (2 - 2 ** -23) * 2 ** 127


def _nearest_single(number):
    """The 32-bit float nearest a double, as IEEE rounds: past the largest
    real by less than half its last place is the largest real (3.4028235E38)."""
    try:
        return float32(number)
    except OverflowError:
        return math.copysign(_LARGEST_SINGLE if abs(number) < 2 ** 128 - 2 ** 103 else _INFINITY, number)


_INFINITY = float("inf")


def decimal_digits(vtype):
    """(precision, scale) of a decimal type; (38, 0) when it names none."""
    match = _DECIMAL.match(vtype or "")
    return (int(match.group(1)), int(match.group(2) or 0)) if match else (38, 0)


def decimal_text(value, precision, scale):
    """The value rounded half up to the scale; None when it does not fit the precision."""
    number = decimal.Decimal(repr(value) if isinstance(value, float) else str(value).strip())
    if not number.is_finite():
        return None
    rounded = number.quantize(decimal.Decimal(1).scaleb(-scale), rounding=decimal.ROUND_HALF_UP,
                              context=decimal.Context(prec=100))
    if rounded and rounded.adjusted() >= precision - scale:
        return None
    return format(rounded, "f")


def _timestamp_text(text, with_date):
    text = text.replace("T", " ").strip()
    main, _, fraction = text.partition(".")
    if not with_date and " " in main:
        main = main.split(" ", 1)[1]
    return main + "." + (fraction + "000")[:3]


def format_value(value, vtype=None):
    """The VarCharValue text of one cell; None stays None (NULL)."""
    if value is None:
        return None
    base = base_name(vtype) if vtype else ""
    if not base:
        if isinstance(value, (bytes, bytearray)):
            return _hex_pairs(value)
        if isinstance(value, float):
            return double_text(value)
        return str(value)
    if isinstance(value, (bytes, bytearray)) and base not in ("varbinary", "binary"):
        value = value.decode("utf-8", "replace")
    if base == "boolean":
        if isinstance(value, (int, float)):
            return "true" if value else "false"
        return str(value).lower()
    if base in ("tinyint", "smallint", "int", "integer", "bigint"):
        return str(int(value)) if isinstance(value, (int, float)) else str(value)
    if base in ("real", "float", "double"):
        if not isinstance(value, (int, float)):
            return str(value)
        return double_text(float(value)) if base == "double" else real_text(float(value))
    if base == "decimal":
        scale = decimal_digits(vtype)[1]
        try:
            number = decimal.Decimal(repr(value) if isinstance(value, float) else str(value))
            return format(number.quantize(decimal.Decimal(1).scaleb(-scale), rounding=decimal.ROUND_HALF_UP,
                                          context=decimal.Context(prec=100)), "f")
        except (decimal.InvalidOperation, ValueError):
            return str(value)
    if base == "char":
        match = _LENGTH.match(vtype)
        return str(value).ljust(int(match.group(1))) if match else str(value)
    if base == "date":
        return str(value)[:10]
    if base == "timestamp":
        text = str(value)
        # A date where a time stamp is read is that day at midnight.
        return _timestamp_text(text + " 00:00:00" if len(text) == 10 else text, True)
    if base == "time":
        return _timestamp_text(str(value), False)
    if base == "timestamp with time zone":
        return _timestamp_text(str(value), True) + " UTC"
    if base == "time with time zone":
        return _timestamp_text(str(value), False) + "+00:00"
    if base in ("varbinary", "binary"):
        data = value if isinstance(value, (bytes, bytearray)) else str(value).encode("utf-8")
        return _hex_pairs(data)
    return str(value)


def text_length(vtype):
    """n of a varchar(n) or char(n), None without one."""
    match = _LENGTH.match(vtype or "")
    return int(match.group(1)) if match else None


def precision_scale(vtype):
    base = base_name(vtype)
    if base == "decimal":
        match = _DECIMAL.match(vtype)
        if match:
            return int(match.group(1)), int(match.group(2) or 0)
        return 38, 0
    if base in ("varchar", "char"):
        match = _LENGTH.match(vtype)
        return (int(match.group(1)) if match else UNBOUNDED_PRECISION), 0
    if base == "string":
        return UNBOUNDED_PRECISION, 0
    return _PRECISION.get(base, 0), 0


def column_info(name, vtype, label=None):
    precision, scale = precision_scale(vtype)
    return {
        "CatalogName": "hive",
        "SchemaName": "",
        "TableName": "",
        "Name": name,
        "Label": name if label is None else label,
        "Type": vtype,
        "Precision": precision,
        "Scale": scale,
        "Nullable": "UNKNOWN",
        "CaseSensitive": base_name(vtype) in ("varchar", "char", "string"),
    }
