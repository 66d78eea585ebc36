"""The service's functions that SQLite lacks or computes otherwise, and its casts.

Each is registered on every connection a statement runs on. A function that
refuses its arguments records the service's reason, which the statement then
fails with (SQLite itself only says that a function raised).
"""
import decimal
import functools
import json
import random
import math
import re
import sqlite3

from . import temporal, values

_INT_BITS = {"tinyint": 8, "smallint": 16, "integer": 32, "int": 32, "bigint": 64}
_LENGTH = re.compile(r"^\s*\w+\s*\(\s*(\d+)\s*\)\s*$")
_INTEGER_TEXT = re.compile(r"^\s*[+-]?\d+\s*$")
# Types whose values are no text, even where SQLite holds them as text.
_NOT_TEXT = set(_INT_BITS) | {"boolean", "real", "float", "double", "decimal", "date", "time", "timestamp",
                              "time with time zone", "timestamp with time zone"}
_TEMPORAL_TYPES = {"date", "time", "timestamp", "time with time zone", "timestamp with time zone"}
# The kinds of value each date-time type is cast from.
_TEMPORAL_SOURCES = {"date": ("date", "timestamp"), "timestamp": ("date", "timestamp"), "time": ("time", "timestamp")}


class CastError(ValueError):
    """A value the target type cannot hold; the text is the failure reason."""


def _refuse(value, target):
    raise CastError("INVALID_CAST_ARGUMENT: Cannot cast '%s' to %s" % (value, target.upper()))


_JAVA_NUMBER = re.compile(r"^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?[fFdD]?$")
_JAVA_WORDS = re.compile(r"^[+-]?(?:NaN|Infinity)$")


def parse_double(text):
    """A text as the service reads a double (Java's rules: NaN and Infinity
    spelt so, blanks around trimmed), or None when it reads none."""
    text = text.strip()
    if _JAVA_WORDS.match(text):
        return float(text.lstrip("+"))
    if _JAVA_NUMBER.match(text):
        return float(text.rstrip("fFdD"))
    return None


NAN_TEXT = "NaN"


def stored_double(number):
    """A double as SQLite keeps it: SQLite turns a NaN into NULL, so a NaN is
    kept as its text, which a double column holds as it is."""
    return NAN_TEXT if number != number else number


def real_value(number):
    """A double as a REAL (32-bit) holds it; a finite one beyond its range fails as at the service."""
    try:
        return values.float32(number)
    except OverflowError:
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: Out of range for real: %s" % values.double_text(number))


def _text_of(value, source):
    """A value as the service writes it when cast to varchar."""
    base = values.base_name(source)
    if isinstance(value, (bytes, bytearray)):
        raise CastError("INVALID_CAST_ARGUMENT: Cannot cast VARBINARY to VARCHAR")
    if base == "boolean":
        return "true" if value else "false"
    if base in ("real", "float") and isinstance(value, (int, float)):
        return values.real_text(float(value))
    if base in _TEMPORAL_TYPES and isinstance(value, str):
        return values.format_value(value, source)
    if base == "decimal":
        return values.format_value(value, source)
    if isinstance(value, float):
        return values.double_text(value)
    return str(value)


def _to_integer(value, target):
    if isinstance(value, float) and (value != value or value in (float("inf"), float("-inf"))):
        _refuse(value, target)
    if isinstance(value, (float, decimal.Decimal)):
        exact = decimal.Decimal(repr(value)) if isinstance(value, float) else value
        number = int(exact.quantize(decimal.Decimal(1), rounding=decimal.ROUND_HALF_UP))
    elif isinstance(value, int):
        number = value
    elif isinstance(value, str) and _INTEGER_TEXT.match(value):
        number = int(value)
    else:
        _refuse(value, target)
    bits = _INT_BITS[values.base_name(target)]
    if not -(1 << (bits - 1)) <= number < (1 << (bits - 1)):
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: Out of range for %s: %s" % (target, value))
    return number


def _is_decimal(text):
    try:
        return decimal.Decimal(text).is_finite()
    except decimal.InvalidOperation:
        return False


def _to_boolean(value, target):
    if isinstance(value, (int, float, decimal.Decimal)):
        return 1 if value else 0
    if isinstance(value, (bytes, bytearray)):
        value = value.decode("utf-8", "replace")
    text = str(value).strip().lower()
    if text in ("true", "t", "1"):
        return 1
    if text in ("false", "f", "0"):
        return 0
    _refuse(value, target)


def decimal_value(value, precision, scale, target):
    """A decimal as SQLite should hold it: a number where a double keeps every
    digit, its text otherwise (text of a decimal column compares exactly)."""
    try:
        text = values.decimal_text(value, precision, scale)
    except (decimal.InvalidOperation, ValueError):
        _refuse(value, target)
    if text is None:
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: Cannot cast '%s' to %s" % (value, target.upper()))
    digits = decimal.Decimal(text).as_tuple().digits
    if len(digits) <= 15:
        number = decimal.Decimal(text)
        return int(number) if scale == 0 else float(number)
    return text


def cast(value, target, source=""):
    """CAST(value AS target) of a value whose type, when known, is source."""
    if value is None:
        return None
    if values.base_name(source) == "decimal" and isinstance(value, str) and _is_decimal(value):
        # A decimal column's cell is its exact text.
        value = decimal.Decimal(value)
    base = values.base_name(target)
    if base in _INT_BITS:
        return _to_integer(value, target)
    if base == "boolean":
        return _to_boolean(value, target)
    if base in ("real", "float", "double"):
        if isinstance(value, (bytes, bytearray)):
            _refuse(value, target)
        number = value if isinstance(value, (int, float)) else \
            float(value) if isinstance(value, decimal.Decimal) else parse_double(str(value))
        if number is None:
            _refuse(value, target)
        return stored_double(real_value(number) if base != "double" else number)
    if base == "decimal":
        precision, scale = values.decimal_digits(target)
        return decimal_value(value, precision, scale, target)
    if base in ("varchar", "string", "char"):
        text = _text_of(value, source)
        match = _LENGTH.match(target)
        if match:
            length = int(match.group(1))
            text = text[:length].ljust(length) if base == "char" else text[:length]
        return text
    if base in ("date", "time", "timestamp"):
        parsed = temporal.parse(value) if isinstance(value, str) else None
        if parsed is None or parsed.kind not in _TEMPORAL_SOURCES[base]:
            _refuse(value, target)
        if base == "date":
            return parsed.day.isoformat()
        return temporal.Temporal(base, parsed.day if base == "timestamp" else None, parsed.nanos).text()
    if base in ("varbinary", "binary"):
        # Bytes come from bytes or text only.
        if isinstance(value, (bytes, bytearray)):
            return bytes(value)
        if not isinstance(value, str) or values.base_name(source) in _NOT_TEXT:
            raise CastError("INVALID_CAST_ARGUMENT: Cannot cast %s to VARBINARY" % (source or "value").upper())
        return value.encode("utf-8")
    return value


def try_cast(value, target, source=""):
    """TRY_CAST: NULL where CAST fails on the value."""
    try:
        return cast(value, target, source)
    except CastError:
        return None


def _decimal_column(value, precision, scale):
    """A stored decimal cell rounded to its column's scale."""
    if value is None:
        return None
    return decimal_value(value, precision, scale, "decimal(%d,%d)" % (precision, scale)) \
        if not isinstance(value, str) or _is_decimal(value) else value


# Wide enough for any two DECIMAL(38) operands, so that only the result's
# own scale rounds.
_WIDE = decimal.Context(prec=120, rounding=decimal.ROUND_HALF_UP)


def _exact(value):
    """A decimal's cell (its text), an integer or a double as a Decimal; None for NULL."""
    if value is None:
        return None
    if isinstance(value, float):
        return decimal.Decimal(repr(value))
    if isinstance(value, (bytes, bytearray)):
        value = value.decode("utf-8", "replace")
    try:
        number = decimal.Decimal(str(value).strip())
    except decimal.InvalidOperation:
        number = None
    if number is None or not number.is_finite():
        _refuse(value, "decimal")
    return number


def _decimal_result(number, precision, scale):
    """The text of a result at its type's scale; beyond its precision the service fails."""
    rounded = number.quantize(decimal.Decimal(1).scaleb(-scale), context=_WIDE)
    if rounded.is_zero():
        rounded = rounded.copy_abs()
    elif rounded.adjusted() >= precision - scale:
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: Decimal overflow")
    return format(rounded, "f")


def decimal_arithmetic(operator, left, right, vtype):
    """left operator right of a DECIMAL(p,s) result, exactly as the service computes it."""
    a, b = _exact(left), _exact(right)
    if a is None or b is None:
        return None
    if operator in ("/", "%") and b.is_zero():
        raise CastError("DIVISION_BY_ZERO: Division by zero")
    result = {"+": _WIDE.add, "-": _WIDE.subtract, "*": _WIDE.multiply, "/": _WIDE.divide,
              "%": _WIDE.remainder}[operator](a, b)
    return _decimal_result(result, *values.decimal_digits(vtype))


_OPERATION = {"+": "addition", "-": "subtraction", "*": "multiplication", "/": "division", "%": "modulus"}


def _integer_operand(value):
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return value


def integer_arithmetic(operator, left, right, vtype):
    """left operator right of integers, as the service computes it: division
    and modulus by zero and a result beyond the type fail the query."""
    a, b = _integer_operand(left), _integer_operand(right)
    if a is None or b is None:
        return None
    if operator in ("/", "%") and b == 0:
        raise CastError("DIVISION_BY_ZERO: Division by zero")
    if not isinstance(a, int) or not isinstance(b, int):
        # No integers after all (a cell SQLite holds otherwise): left as SQLite computes it.
        numbers = isinstance(a, (int, float)) and isinstance(b, (int, float))
        return {"+": a + b, "-": a - b, "*": a * b}[operator] if numbers and operator in "+-*" else None
    if operator == "/":
        result = abs(a) // abs(b) * (1 if (a < 0) == (b < 0) else -1)
    elif operator == "%":
        result = abs(a) % abs(b) * (1 if a >= 0 else -1)
    else:
        result = {"+": a + b, "-": a - b, "*": a * b}[operator]
    bits = _INT_BITS[values.base_name(vtype)]
    if not -(1 << (bits - 1)) <= result < (1 << (bits - 1)):
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: %s %s overflow: %d %s %d"
                        % (_type_word(vtype), _OPERATION[operator], a, operator, b))
    return result


def integer_negate(value, vtype):
    a = _integer_operand(value)
    if not isinstance(a, int):
        return None if a is None else -a
    bits = _INT_BITS[values.base_name(vtype)]
    if -a >= 1 << (bits - 1):
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: %s negation overflow: %d" % (_type_word(vtype), a))
    return -a


def integer_abs(value, vtype):
    """abs of an integer: the type's lowest value has no positive one in it."""
    a = _integer_operand(value)
    if not isinstance(a, int):
        return None if a is None else abs(a)
    bits = _INT_BITS[values.base_name(vtype)]
    if -a >= 1 << (bits - 1):
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: Value %d is out of range for abs(%s)" % (a, _type_word(vtype)))
    return abs(a)


def _type_word(vtype):
    base = values.base_name(vtype)
    return "integer" if base == "int" else base


def decimal_compare(left, right):
    """-1, 0 or 1 as left is below, equal to or above right; None with a NULL."""
    a, b = _exact(left), _exact(right)
    if a is None or b is None:
        return None
    return (a > b) - (a < b)


def decimal_negate(value):
    number = _exact(value)
    return None if number is None else format(_WIDE.subtract(0, number), "f")


def decimal_round(value, scale):
    number = _exact(value)
    return None if number is None else _decimal_result(number, values.MAX_DECIMAL_PRECISION + int(scale), int(scale))


def decimal_round_to(value, digits, vtype):
    """round(x, n) of a decimal: half away from zero at n digits (n below zero
    rounds whole digits), written at the result type's scale."""
    number = _exact(value)
    if number is None or digits is None:
        return None
    rounded = number.quantize(decimal.Decimal(1).scaleb(-int(digits)), context=_WIDE) \
        if int(digits) < number.as_tuple().exponent * -1 else number
    return _decimal_result(rounded, *values.decimal_digits(vtype))


def decimal_ceiling(value, up):
    """ceil (up) or floor of a decimal: a whole decimal."""
    number = _exact(value)
    if number is None:
        return None
    whole = number.to_integral_value(rounding=decimal.ROUND_CEILING if up else decimal.ROUND_FLOOR)
    return format(whole.copy_abs() if whole.is_zero() else whole, "f")


_TYPE_NAMES = {"int": "integer", "string": "varchar", "float": "real"}


def type_name(vtype):
    """A type as the service's typeof names it."""
    base = values.base_name(vtype)
    return _TYPE_NAMES[base] + vtype.strip()[len(base):] if base in _TYPE_NAMES else vtype.strip().lower()


def value_type(value):
    """typeof of a value whose type the statement does not tell."""
    return "unknown" if value is None else values.kind_type(value)


class _DecimalSum:
    """SUM of decimals: DECIMAL(38,s), failing beyond its 38 digits."""

    def __init__(self):
        self.total = None
        self.count = 0

    def step(self, value):
        number = _exact(value)
        if number is not None:
            self.total = number if self.total is None else _WIDE.add(self.total, number)
            self.count += 1

    def finalize(self):
        if self.total is None:
            return None
        return _decimal_result(self.total, values.MAX_DECIMAL_PRECISION, max(-self.total.as_tuple().exponent, 0))


class _DecimalAverage(_DecimalSum):
    """AVG of decimals, exact before the caller rounds it to the argument's scale."""

    def finalize(self):
        return None if self.total is None else format(_WIDE.divide(self.total, self.count), "f")


def _integer_column(value, target):
    """A stored cell of an integer column: what the service's store
    assignment makes of a number (rounded, refused beyond the type)."""
    if value is None:
        return None
    if isinstance(value, str) and _is_decimal(value):
        value = decimal.Decimal(value)
    return _to_integer(value, target)


def _text_column(value, length, padded):
    """A stored cell of a varchar(n) or char(n) column: blanks beyond n are
    cut, any other character beyond n refuses the row."""
    if value is None or not isinstance(value, str) or len(value) <= length:
        return value
    if value[length:].strip(" "):
        raise CastError("INVALID_CAST_ARGUMENT: Cannot truncate non-space characters when casting from "
                        "varchar(%d) to %s(%d) on INSERT" % (len(value), "char" if padded else "varchar", length))
    return value[:length]


def _real_column(value):
    """A stored cell of a real column: a number beyond a REAL's range refuses the row."""
    if isinstance(value, (int, float)) and not isinstance(value, bool) and value == value:
        real_value(float(value))
    return value


def _boolean_column(value):
    """A stored boolean cell: a boolean's text or number as 1 or 0; what
    reads as no boolean ('') fails as the service's cast to the column does."""
    return None if value is None else _to_boolean(value, "boolean")


def _concat(*parts):
    if any(p is None for p in parts):
        return None
    return "".join(p.decode("utf-8", "replace") if isinstance(p, (bytes, bytearray)) else str(p) for p in parts)


def _chr(code):
    return None if code is None else chr(int(code))


def _strpos(text, part):
    if text is None or part is None:
        return None
    return str(text).find(str(part)) + 1


def _truncate(number, digits=0):
    if number is None or digits is None:
        return None
    scale = decimal.Decimal(1).scaleb(-int(digits))
    result = decimal.Decimal(repr(number) if isinstance(number, float) else str(number)).quantize(
        scale, rounding=decimal.ROUND_DOWN)
    return int(result) if isinstance(number, int) else float(result)


def _mod(left, right):
    """mod(n, m): the remainder of n / m with n's sign; of integers an
    integer, failing on a zero m."""
    if left is None or right is None:
        return None
    if isinstance(left, int) and isinstance(right, int):
        if right == 0:
            raise CastError("DIVISION_BY_ZERO: Division by zero")
        return abs(left) % abs(right) * (1 if left >= 0 else -1)
    if isinstance(left, str) or isinstance(right, str):
        a, b = _exact(left), _exact(right)
        if b.is_zero():
            raise CastError("DIVISION_BY_ZERO: Division by zero")
        return format(_WIDE.remainder(a, b), "f")
    return float_arithmetic("%", left, right, "double")


def _float(value):
    """A double operand as SQLite hands it: a number, the text of a NaN or of
    a decimal; None for NULL."""
    if value is None or isinstance(value, float):
        return value
    if isinstance(value, int):
        return float(value)
    number = parse_double(value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value))
    if number is None:
        _refuse(value, "double")
    return number


def _ieee(operator, x, y):
    if operator == "/" and y == 0:
        return float("nan") if x == 0 or x != x else math.copysign(float("inf"), x) * math.copysign(1.0, y)
    if operator == "%":
        try:
            return math.fmod(x, y) if y != 0 else float("nan")
        except ValueError:
            return float("nan")
    return {"+": lambda: x + y, "-": lambda: x - y, "*": lambda: x * y, "/": lambda: x / y}[operator]()


def float_arithmetic(operator, left, right, vtype):
    """left operator right of doubles (or reals), as IEEE computes it: a
    division by zero is an infinity or NaN, never NULL."""
    x, y = _float(left), _float(right)
    if x is None or y is None:
        return None
    result = _ieee(operator, x, y)
    if values.base_name(vtype) in ("real", "float") and result == result:
        try:
            result = values.float32(result)
        except OverflowError:
            result = math.copysign(float("inf"), result)
    return stored_double(result)


_ARITHMETIC = {"i": integer_arithmetic, "d": decimal_arithmetic, "f": float_arithmetic}


def arithmetic_run(first, *steps):
    """A run of arithmetic down its left operands (a + b - c ...): from the
    first operand, each step (function, operator, right operand, result
    type) computed as alone, one call where nested ones would pass what
    SQLite's parser takes (some twenty calls deep)."""
    value = first
    for at in range(0, len(steps), 4):
        function, operator, right, vtype = steps[at:at + 4]
        value = _ARITHMETIC[function](operator, value, right, vtype)
    return value


_COMPARE = {"=": lambda x, y: x == y, "<>": lambda x, y: x != y, "!=": lambda x, y: x != y,
            "<": lambda x, y: x < y, ">": lambda x, y: x > y, "<=": lambda x, y: x <= y, ">=": lambda x, y: x >= y}


def float_compare(operator, left, right):
    """left operator right of doubles: false with a NaN but for <>."""
    x, y = _float(left), _float(right)
    return None if x is None or y is None else int(_COMPARE[operator](x, y))


def float_negate(value):
    number = _float(value)
    return None if number is None else stored_double(-number)


def _logarithm(function):
    """A logarithm as IEEE takes it: -Infinity at zero, NaN below."""
    return lambda x: float("-inf") if x == 0 else float("nan") if x < 0 else function(x)


_ln = _logarithm(math.log)


def _power(x, y):
    """x to the power y as IEEE computes it (Java's pow): NaN for a negative
    base and a fraction, an infinity past the range and of zero to a
    negative power."""
    odd = y == y and math.isfinite(y) and y % 2 == 1
    try:
        return math.pow(x, y)
    except ValueError:
        if x == 0 and y < 0:
            return math.copysign(float("inf"), x) if odd else float("inf")
        return float("nan")
    except OverflowError:
        return float("-inf") if x < 0 and odd else float("inf")


def _whole(function):
    """ceil or floor of a double: NaN, the infinities and the zeros are
    their own, and a value rounded to zero keeps its sign (ceil(-0.5) is -0.0)."""
    def whole(x):
        if x != x or x == 0 or math.isinf(x):
            return x
        return math.copysign(float(function(x)), x)
    return whole


# The functions of doubles, as IEEE answers at each domain's edge (where
# SQLite answers NULL): name -> the function of Python floats.
_IEEE_FUNCTIONS = {
    "sqrt": lambda x: float("nan") if x < 0 else math.sqrt(x),
    "ln": _ln, "log2": _logarithm(math.log2), "log10": _logarithm(math.log10),
    "log": lambda b, x: _ln(x) / _ln(b),
    "exp": math.exp, "power": _power, "pow": _power,
    "sin": math.sin, "cos": math.cos, "tan": math.tan, "asin": math.asin, "acos": math.acos, "atan": math.atan,
    "atan2": math.atan2, "sinh": math.sinh, "cosh": math.cosh, "tanh": math.tanh,
    "degrees": math.degrees, "radians": math.radians,
    "floor": _whole(math.floor), "ceil": _whole(math.ceil), "ceiling": _whole(math.ceil), "abs": math.fabs,
}
# name -> argument count
IEEE_FUNCTIONS = {name: 2 if name in ("log", "power", "pow", "atan2") else 1 for name in _IEEE_FUNCTIONS}
# Those of a real a real; the others are of doubles, their result a double.
IEEE_OWN_TYPE = frozenset(("floor", "ceil", "ceiling", "abs"))


def float_function(name, vtype, *args):
    """A function of doubles (or, for floor, ceil and abs, of reals, whose
    result vtype is then a real): NaN where the argument is outside the
    domain, an infinity past the range, never NULL but of a NULL."""
    numbers = [_float(arg) for arg in args]
    if None in numbers:
        return None
    function = _IEEE_FUNCTIONS[name]
    try:
        result = function(*numbers)
    except ValueError:
        result = float("nan")
    except OverflowError:
        result = math.copysign(float("inf"), numbers[0]) if name == "sinh" else float("inf")
    except ZeroDivisionError:
        # log(1, x): a division of x's logarithm by zero.
        x = _ln(numbers[1])
        result = float("nan") if x == 0 or x != x else math.copysign(float("inf"), x)
    if values.base_name(vtype) in ("real", "float") and result == result:
        result = values.float32(result)
    return stored_double(result)


class _FloatSum:
    """SUM of doubles: a NaN or infinities as IEEE adds them."""

    def __init__(self):
        self.total = 0.0
        self.count = 0

    def step(self, value):
        number = _float(value)
        if number is not None:
            self.total += number
            self.count += 1

    def finalize(self):
        return stored_double(self.total) if self.count else None


class _FloatAverage(_FloatSum):
    def finalize(self):
        return stored_double(self.total / self.count) if self.count else None


def _round_half_away(number, digits):
    scale = decimal.Decimal(1).scaleb(-digits)
    return number.quantize(scale, rounding=decimal.ROUND_HALF_UP, context=_WIDE) if number.as_tuple().exponent < -digits \
        else number


def numeric_call(name, value, digits, vtype):
    """round, truncate or sign of a value as the service computes it for
    the result type vtype: an integer stays one (round(15, -1) is 20), a
    double a double, a NaN or an infinity itself, a decimal a decimal."""
    if value is None or digits is None:
        return None
    base = values.base_name(vtype)
    if base == "decimal":
        number = _exact(value)
    elif isinstance(value, int) and base not in ("double", "real", "float"):
        number = decimal.Decimal(value)
    else:
        number = _float(value)
        if number != number or number in (float("inf"), float("-inf")):
            return stored_double(number) if name != "sign" or number != number else NAN_TEXT if number != number \
                else math.copysign(1.0, number)
        number = decimal.Decimal(repr(number))
    digits = int(digits)
    if name == "sign":
        result = decimal.Decimal((number > 0) - (number < 0))
    elif name == "round":
        result = _round_half_away(number, digits)
    else:
        result = number.quantize(decimal.Decimal(1).scaleb(-digits), rounding=decimal.ROUND_DOWN, context=_WIDE) \
            if number.as_tuple().exponent < -digits else number
    if base == "decimal":
        return _decimal_result(result, *values.decimal_digits(vtype))
    if base in ("double", "real", "float"):
        return float(result)
    bits = _INT_BITS.get(base, 64)
    if not -(1 << (bits - 1)) <= result < (1 << (bits - 1)):
        # round(2147483647, -1) of an integer is no integer.
        raise CastError("NUMERIC_VALUE_OUT_OF_RANGE: Out of range for %s: %d" % (_type_word(vtype), result))
    return int(result)


def _random(limit=None):
    return random.random() if limit is None else random.randrange(int(limit))


def _random_below(limit):
    """random(n): a whole number in [0, n); NULL of NULL."""
    if limit is None:
        return None
    if limit <= 0:
        raise CastError("INVALID_FUNCTION_ARGUMENT: bound must be positive")
    return _random(limit)


def _one_to_one(character, mapped):
    """A character's case mapping as the service maps it: one character for
    one, the character itself where the full mapping takes more (straße
    stays STRAßE)."""
    return mapped if len(mapped) == 1 else character


def _lower(text):
    if not isinstance(text, str):
        return text
    # U+0130's one-character lower case is i; its full one adds a dot above.
    return "".join("i" if c == "\u0130" else _one_to_one(c, c.lower()) for c in text)


def _upper(text):
    if not isinstance(text, str):
        return text
    # A title-case form stands in where the full upper case takes two (U+1FB3).
    return "".join(_one_to_one(c, c.upper()) if len(c.upper()) == 1 else _one_to_one(c, c.title()) for c in text)


def _like(pattern, text, escape=None):
    """text LIKE pattern [ESCAPE escape] as the service compares: case
    matters (SQLite's LIKE ignores the case of ASCII letters)."""
    if pattern is None or text is None:
        return None
    return 1 if _like_pattern(str(pattern), escape).fullmatch(str(text)) else 0


@functools.lru_cache(maxsize=256)
def _like_pattern(pattern, escape):
    """A LIKE pattern as a regular expression (one per pattern, not one per row)."""
    if escape is not None and len(str(escape)) != 1:
        raise CastError("INVALID_FUNCTION_ARGUMENT: Escape string must be a single character")
    regex, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if escape is not None and c == escape:
            if i + 1 >= len(pattern) or pattern[i + 1] not in ("%", "_", escape):
                raise CastError("INVALID_FUNCTION_ARGUMENT: Escape character must be followed by '%', '_' or the "
                                "escape character")
            regex.append(re.escape(pattern[i + 1]))
            i += 2
            continue
        regex.append(".*" if c == "%" else "." if c == "_" else re.escape(c))
        i += 1
    return re.compile("".join(regex), re.S)


def _reverse(value):
    if isinstance(value, (bytes, bytearray)):
        return bytes(reversed(value))
    return None if value is None else str(value)[::-1]


# Python's words for a pattern it refuses, and the service's regular expression engine's.
_PATTERN_FAULTS = [("unterminated character set", "premature end of char-class"),
                   ("missing ), unterminated subpattern", "end pattern with unmatched parenthesis"),
                   ("unbalanced parenthesis", "unmatched close parenthesis"),
                   ("nothing to repeat", "target of repeat operator is not specified"),
                   ("multiple repeat", "nested repeat operator"),
                   ("min repeat greater than max repeat", "upper bound must be greater than lower bound"),
                   ("bad character range", "empty range in char class"),
                   ("bad escape (end of pattern)", "end pattern at escape")]


def _regexp_like(text, pattern):
    if text is None or pattern is None:
        return None
    try:
        return 1 if re.search(str(pattern), str(text)) else 0
    except re.error as error:
        words = next((theirs for ours, theirs in _PATTERN_FAULTS if error.msg.startswith(ours)), "invalid pattern")
        raise CastError("INVALID_FUNCTION_ARGUMENT: %s" % words)


_JSON_PATH = re.compile(r"""\.([^.\[]+)|\[\s*(\d+)\s*\]|\[\s*"((?:[^"\\]|\\.)*)"\s*\]""")


class _JsonNumber(str):
    """A number of a JSON text, kept as it is written."""


def json_extract_scalar(text, path):
    """The scalar (a text, a number, a truth value) at a JSONPath ($, .key,
    [n], ["key"]) of a JSON text, as a text; NULL for an object, an array,
    null, a path that finds nothing or a text that is no JSON."""
    if text is None or path is None:
        return None
    path = str(path).strip()
    if not path.startswith("$"):
        raise CastError("INVALID_FUNCTION_ARGUMENT: Invalid JSON path: '%s'" % path)
    steps, at = [], 1
    while at < len(path):
        match = _JSON_PATH.match(path, at)
        if match is None:
            raise CastError("INVALID_FUNCTION_ARGUMENT: Invalid JSON path: '%s'" % path)
        key, index, quoted = match.groups()
        steps.append(int(index) if index is not None else json.loads('"%s"' % quoted) if quoted is not None
                     else key)
        at = match.end()
    try:
        value = json.loads(text.decode("utf-8") if isinstance(text, bytes) else str(text),
                           parse_float=_JsonNumber, parse_int=_JsonNumber, parse_constant=_JsonNumber)
    except ValueError:
        return None
    for step in steps:
        if isinstance(step, int) and isinstance(value, list) and step < len(value):
            value = value[step]
        elif isinstance(step, str) and isinstance(value, dict) and step in value:
            value = value[step]
        else:
            return None
    if isinstance(value, bool):
        return "true" if value else "false"
    return value if isinstance(value, str) else None


def array_text(items):
    """An array as the service writes it: [a, b], a NULL element null."""
    return "[" + ", ".join("null" if item is None else _element_text(item) for item in items) + "]"


def _element_text(item):
    if isinstance(item, float):
        return values.double_text(item)
    if isinstance(item, (bytes, bytearray)):
        return values.format_value(item)
    return str(item)


def _array(*items):
    return array_text(items)


_MOST_REPEATS = 10000


def _repeat(element, count):
    """repeat(element, count): an array of count elements."""
    if count is None:
        return None
    if int(count) < 0:
        raise CastError("INVALID_FUNCTION_ARGUMENT: count argument of repeat function must be greater than or equal "
                        "to 0")
    if int(count) > _MOST_REPEATS:
        raise CastError("INVALID_FUNCTION_ARGUMENT: count argument of repeat function must be less than or equal "
                        "to %d" % _MOST_REPEATS)
    return array_text([element] * int(count))


def _elements(value):
    """The elements of an array ([a, b]) or entries of a map ({k=v, ...}) as
    the emulator keeps them, as text, each as written."""
    text = value.decode("utf-8", "replace") if isinstance(value, (bytes, bytearray)) else str(value)
    text = text.strip()
    if len(text) < 2 or (text[0], text[-1]) not in (("[", "]"), ("{", "}")):
        raise CastError("INVALID_FUNCTION_ARGUMENT: '%s' is no array or map" % text)
    if not text[1:-1].strip():
        return []
    depth, out, start = 0, [], 1
    for k, c in enumerate(text[1:-1], 1):
        depth += 1 if c in "[{(" else -1 if c in "]})" else 0
        if c == "," and depth == 0:
            out.append(text[start:k].strip())
            start = k + 1
    return out + [text[start:-1].strip()]


def _cardinality(value):
    return None if value is None else len(_elements(value))


def _array_reverse(value):
    """reverse() of an array: its elements in the other order."""
    return None if value is None else array_text(reversed(_elements(value)))


VERSION = "vozoro-emulator"


def _version():
    return VERSION


def _scalar(count, value):
    """The value of a scalar sub-query of count rows."""
    if count > 1:
        raise CastError("SUBQUERY_MULTIPLE_ROWS: Scalar sub-query has returned multiple rows")
    return value


# The functions the service has, whether or not the emulator computes them:
# a call of another name fails as not registered, before anything runs,
# where SQLite has functions of its own (sqlite_version, randomblob, ifnull,
# printf, ...).
SERVICE_FUNCTIONS = frozenset("""
abs acos all_match any_match any_value approx_distinct approx_most_frequent approx_percentile approx_set arbitrary
array_agg array_distinct array_except array_intersect array_join array_max array_min array_position array_remove
array_sort array_union arrays_overlap asin at_timezone atan atan2 avg bit_count bitwise_and bitwise_and_agg
bitwise_left_shift bitwise_not bitwise_or bitwise_or_agg bitwise_right_shift bitwise_right_shift_arithmetic
bitwise_xor bool_and bool_or cardinality cbrt ceil ceiling checksum chr codepoint coalesce combinations concat
concat_ws contains contains_sequence corr cos cosh cosine_similarity count count_if covar_pop covar_samp crc32
cume_dist current_catalog current_schema current_timezone current_user date date_add date_diff date_format
date_parse date_trunc day day_of_month day_of_week day_of_year degrees dense_rank dow doy e element_at every exp
filter first_value flatten floor format format_datetime from_base from_base64 from_base64url from_big_endian_32
from_big_endian_64 from_hex from_ieee754_32 from_ieee754_64 from_iso8601_date from_iso8601_timestamp
from_iso8601_timestamp_nanos from_unixtime from_unixtime_nanos from_utf8 geometric_mean greatest grouping
hamming_distance histogram hmac_md5 hmac_sha1 hmac_sha256 hmac_sha512 hour human_readable_seconds if infinity
is_finite is_infinite is_json_scalar is_nan json_array json_array_contains json_array_get json_array_length
json_exists json_extract json_extract_scalar json_format json_object json_parse json_query json_size json_value
kurtosis lag last_day_of_month last_value lead least length levenshtein_distance listagg ln log log10 log2 lower
lpad ltrim luhn_check map map_agg map_concat map_entries map_filter map_from_entries map_keys map_union map_values
map_zip_with max max_by md5 millisecond min min_by minute mod month multimap_agg multimap_from_entries murmur3 nan
ngrams none_match normalize now nth_value ntile nullif parse_datetime parse_duration percent_rank pi pow power
quarter radians rand random rank reduce reduce_agg regexp_count regexp_extract regexp_extract_all regexp_like
regexp_position regexp_replace regexp_split regr_intercept regr_slope repeat replace reverse round row_number rpad
rtrim second sequence sha1 sha256 sha512 shuffle sign sin sinh skewness slice soundex split split_part split_to_map
split_to_multimap spooky_hash_v2_32 spooky_hash_v2_64 sqrt starts_with stddev stddev_pop stddev_samp strpos substr
substring sum tan tanh timezone_hour timezone_minute to_base to_base64 to_base64url to_big_endian_32
to_big_endian_64 to_hex to_ieee754_32 to_ieee754_64 to_iso8601 to_milliseconds to_unixtime to_utf8 transform
transform_keys transform_values translate trim trim_array truncate try typeof upper url_decode url_encode
url_extract_fragment url_extract_host url_extract_parameter url_extract_path url_extract_port url_extract_protocol
url_extract_query uuid var_pop var_samp variance version week week_of_year width_bucket with_timezone word_stem
xxhash64 year year_of_week yow zip zip_with
array_histogram beta_cdf bitwise_xor_agg char2hexint current_groups empty_approx_set from_base32 index
intersection_cardinality inverse_beta_cdf inverse_normal_cdf jaccard_index json_array_length make_set_digest merge
merge_set_digest hash_counts normal_cdf numeric_histogram parse_data_size qdigest_agg set_agg set_union tdigest_agg
to_base32 to_char to_date to_timestamp value_at_quantile values_at_quantiles wilson_interval_lower
wilson_interval_upper bar color render rgb
st_area st_asbinary st_astext st_boundary st_buffer st_centroid st_contains st_convexhull st_coorddim st_crosses
st_difference st_dimension st_disjoint st_distance st_endpoint st_envelope st_envelopeaspts st_equals
st_exteriorring st_geometries st_geometryfromtext st_geometryn st_geometrytype st_geomfrombinary st_interiorringn
st_interiorrings st_intersection st_intersects st_isclosed st_isempty st_isring st_issimple st_isvalid st_length
st_linefromtext st_linestring st_multipoint st_numgeometries st_numinteriorring st_numpoints st_overlaps st_point
st_pointn st_points st_polygon st_relate st_startpoint st_symdifference st_touches st_union st_within st_x st_xmax
st_xmin st_y st_ymax st_ymin bing_tile bing_tile_at bing_tile_coordinates bing_tile_polygon bing_tile_quadkey
bing_tile_zoom_level bing_tiles_around convex_hull_agg from_encoded_polyline from_geojson_geometry
geometry_from_hadoop_shape geometry_invalid_reason geometry_nearest_points geometry_to_bing_tiles geometry_union
geometry_union_agg great_circle_distance line_interpolate_point line_locate_point simplify_geometry
spatial_partitioning spatial_partitions to_encoded_polyline to_geojson_geometry to_geometry to_spherical_geography
""".split())

# Functions of SQLite's own that the service has too but computes otherwise.
_SQLITE_OTHERWISE = {"format", "json_extract", "json_array", "json_object"}
# The service's forms that the translator writes for SQLite.
_TRANSLATED = {"if", "current_user", "current_catalog", "current_schema"}


def _lacking():
    """The service's functions that neither SQLite nor the emulator computes as the service does."""
    connection = sqlite3.connect(":memory:")
    try:
        sqlite_own = {row[0] for row in connection.execute("PRAGMA function_list")} - _SQLITE_OTHERWISE
    finally:
        connection.close()
    computed = sqlite_own | {name for name, _, _ in _FUNCTIONS} | {name for name, _ in _AGGREGATES} | _TRANSLATED
    return frozenset(SERVICE_FUNCTIONS - computed)


_FIELDS = ("year", "quarter", "month", "week", "day", "day_of_month", "day_of_week", "day_of_year", "hour",
           "minute", "second", "millisecond", "year_of_week", "dow", "doy", "yow")

# name -> (argument count, function)
_FUNCTIONS = [
    ("date_add", 3, temporal.date_add),
    ("date_diff", 3, temporal.date_diff),
    ("date_format", 2, temporal.date_format),
    ("vtarith", 5, temporal.arithmetic),
    ("vtnegate", 1, temporal.interval_negate),
    ("vtinterval", 1, temporal.interval_key),
    ("vtimestamp", 1, temporal.as_timestamp),
    ("now", 0, temporal.now),
    ("vextract", 2, temporal.field),
    ("vcast", 3, cast),
    ("vtrycast", 3, try_cast),
    ("vdecimal", 3, _decimal_column),
    ("vboolean", 1, _boolean_column),
    ("vreal", 1, _real_column),
    ("vinteger", 2, _integer_column),
    ("vtext", 3, _text_column),
    ("vdarith", 4, decimal_arithmetic),
    ("vdcompare", 2, decimal_compare),
    ("vdnegate", 1, decimal_negate),
    ("vdround", 2, decimal_round),
    ("vdroundto", 3, decimal_round_to),
    ("vdceil", 2, decimal_ceiling),
    ("viarith", 4, integer_arithmetic),
    ("vinegate", 2, integer_negate),
    ("viabs", 2, integer_abs),
    ("vtypeof", 1, value_type),
    ("concat", -1, _concat),
    ("chr", 1, _chr),
    ("strpos", 2, _strpos),
    ("truncate", 1, _truncate),
    ("truncate", 2, _truncate),
    ("random", 0, _random),
    ("random", 1, _random_below),
    ("lower", 1, _lower),
    ("upper", 1, _upper),
    ("like", 2, _like),
    ("like", 3, lambda pattern, text, escape: None if escape is None else _like(pattern, text, escape)),
    ("reverse", 1, _reverse),
    ("varray_reverse", 1, _array_reverse),
    ("regexp_like", 2, _regexp_like),
    ("json_extract_scalar", 2, json_extract_scalar),
    ("repeat", 2, _repeat),
    ("cardinality", 1, _cardinality),
    ("varray", -1, _array),
    ("version", 0, _version),
    ("vscalar", 2, _scalar),
    ("date_trunc", 2, temporal.date_trunc),
    ("mod", 2, _mod),
    ("vnumeric", 4, numeric_call),
    ("vfarith", 4, float_arithmetic),
    ("varith", -1, arithmetic_run),
    ("vfcompare", 3, float_compare),
    ("vfnegate", 1, float_negate),
    ("vfmath", -1, float_function),
] + [(name, 1, (lambda unit: lambda value: temporal.field(unit, value))(name)) for name in _FIELDS]


def register(connection, failures):
    """Registers every function on the connection; failures collects refusals."""
    for name, count, function in _FUNCTIONS:
        def guarded(*args, _function=function):
            try:
                return _function(*args)
            except (temporal.TemporalError, CastError) as error:
                failures.append(str(error))
                raise
        connection.create_function(name, count, guarded)
    for name, aggregate in _AGGREGATES:
        connection.create_aggregate(name, 1, _guarded_aggregate(aggregate, failures))


_AGGREGATES = [("vdsum", _DecimalSum), ("vdavg", _DecimalAverage), ("vfsum", _FloatSum), ("vfavg", _FloatAverage)]


def _guarded_aggregate(aggregate, failures):
    """The aggregate class, its refusals recorded like a function's."""
    def guard(method):
        def guarded(self, *args):
            try:
                return method(self, *args)
            except CastError as error:
                failures.append(str(error))
                raise
        return guarded
    return type(aggregate.__name__, (aggregate,), {"step": guard(aggregate.step),
                                                   "finalize": guard(aggregate.finalize)})


# The service's functions that the emulator does not compute: each fails as
# the emulator's own lack, never as the service's answer.
LACKING = _lacking()
