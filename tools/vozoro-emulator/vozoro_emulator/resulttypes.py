"""The types the service gives the columns of a query, read off its select list.

SQLite reports no type for a computed column, so a literal, a cast or one
of the service's functions is typed here the way the service types it: 1 is
an integer and 10000000000 a bigint, 1.50 a decimal(3,2), DATE '...' a date,
DATE_ADD(unit, n, x) the type of x. What this does not know (arithmetic, most
functions) is left to the caller, which types it by the values SQLite gave.
"""
import decimal
import re

_INTEGER = re.compile(r"^\d+$")
_DECIMAL = re.compile(r"^(\d*)\.(\d*)$")
_CLAUSE_ENDS = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT",
                "WINDOW", "FETCH"}
_NOT_ALIASES = {"END", "NULL", "TRUE", "FALSE", "AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "ELSE", "THEN",
                "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP", "LOCALTIME"}
_TYPED_LITERALS = {"DATE": "date", "TIME": "time", "TIMESTAMP": "timestamp", "REAL": "real", "DOUBLE": "double",
                   "TINYINT": "tinyint", "SMALLINT": "smallint", "INTEGER": "integer", "INT": "integer",
                   "BIGINT": "bigint", "VARBINARY": "varbinary", "X": "varbinary"}
_KEYWORD_VALUES = {"TRUE": "boolean", "FALSE": "boolean", "CURRENT_DATE": "date",
                   "CURRENT_TIME": "time with time zone", "CURRENT_TIMESTAMP": "timestamp with time zone",
                   "LOCALTIME": "time", "LOCALTIMESTAMP": "timestamp"}
_BIGINT_FUNCTIONS = {"DATE_DIFF", "DAY_OF_MONTH", "DAY_OF_WEEK", "DAY_OF_YEAR", "DOW", "DOY", "YEAR", "QUARTER",
                     "MONTH", "WEEK", "DAY", "HOUR", "MINUTE", "SECOND", "MILLISECOND", "YEAR_OF_WEEK",
                     "LENGTH", "STRPOS", "POSITION"}
_FIXED_FUNCTIONS = {"DATE_FORMAT": "varchar", "NOW": "timestamp with time zone", "CHR": "varchar(1)",
                    "LN": "double", "TAN": "double", "COS": "double", "SIN": "double", "SQRT": "double",
                    "EXP": "double", "PI": "double", "DEGREES": "double", "RADIANS": "double", "LOG10": "double",
                    "LOWER": "varchar", "UPPER": "varchar", "CONCAT": "varchar", "SUBSTR": "varchar"}


def _is_name(token):
    return token.kind in ("word", "qid", "bid")


def _unquote(token):
    if token.kind in ("qid", "bid", "str"):
        return token.text[1:-1].replace(token.text[0] * 2, token.text[0])
    return token.text


def _matching(tokens, i):
    """The index of the ")" that closes the "(" at i, or None."""
    depth = 0
    for j in range(i, len(tokens)):
        if tokens[j].text == "(" and tokens[j].kind == "punct":
            depth += 1
        elif tokens[j].text == ")" and tokens[j].kind == "punct":
            depth -= 1
            if depth == 0:
                return j
    return None


def _split(tokens, separator=","):
    parts, current, depth = [], [], 0
    for token in tokens:
        if token.kind == "punct" and token.text == "(":
            depth += 1
        elif token.kind == "punct" and token.text == ")":
            depth -= 1
        if depth == 0 and token.kind == "punct" and token.text == separator:
            parts.append(current)
            current = []
        else:
            current.append(token)
    parts.append(current)
    return parts


def _select_at(sig):
    """The index of the SELECT whose list names the result: the first at the
    outermost level that has one (a parenthesised first branch counts)."""
    depth, best = 0, None
    for i, token in enumerate(sig):
        if token.kind == "punct" and token.text == "(":
            depth += 1
        elif token.kind == "punct" and token.text == ")":
            depth -= 1
        elif token.kind == "word" and token.text.upper() == "SELECT" and (best is None or depth < best[1]):
            best = (i, depth)
    return best[0] if best else None


def select_list(sig):
    """(items, rest): the significant tokens of each select item and what
    follows the list; None when the statement has no select list."""
    start = _select_at(sig)
    if start is None:
        return None
    i = start + 1
    if i < len(sig) and sig[i].kind == "word" and sig[i].text.upper() in ("DISTINCT", "ALL"):
        i += 1
    depth, end = 0, len(sig)
    for j in range(i, len(sig)):
        token = sig[j]
        if token.kind == "punct" and token.text == "(":
            depth += 1
        elif token.kind == "punct" and token.text == ")":
            if depth == 0:
                end = j
                break
            depth -= 1
        elif depth == 0 and token.kind == "word" and token.text.upper() in _CLAUSE_ENDS:
            end = j
            break
    return _split(sig[i:end]), sig[end:]


def strip_alias(item):
    if len(item) >= 3 and item[-2].kind == "word" and item[-2].text.upper() == "AS" and _is_name(item[-1]):
        return item[:-2]
    if len(item) >= 2 and _is_name(item[-1]) and item[-1].text.upper() not in _NOT_ALIASES \
            and item[-2].text != "." and (item[-2].kind in ("word", "qid", "bid", "num", "str")
                                          or item[-2].text == ")"):
        return item[:-1]
    return item


def number_type(text, negative=False):
    if _INTEGER.match(text):
        value = -int(text) if negative else int(text)
        if -(1 << 31) <= value < (1 << 31):
            return "integer"
        if -(1 << 63) <= value < (1 << 63):
            return "bigint"
        return "decimal(%d,0)" % min(len(text.lstrip("0")), 38)
    match = _DECIMAL.match(text)
    if match:
        whole, fraction = match.group(1).lstrip("0"), match.group(2)
        precision = max(len(whole) + len(fraction), 1)
        if precision <= 38:
            return "decimal(%d,%d)" % (precision, len(fraction))
    return "double"


def decimal_literal_type(text):
    try:
        number = decimal.Decimal(text.strip())
    except decimal.InvalidOperation:
        return None
    exponent = number.as_tuple().exponent
    scale = max(-exponent, 0) if isinstance(exponent, int) else 0
    digits = len(number.as_tuple().digits)
    return "decimal(%d,%d)" % (min(max(digits, scale, 1), 38), scale)


def _arguments(tokens):
    """The argument token lists of the call name ( ... ) that tokens is."""
    inner = tokens[2:-1]
    return [] if not inner else _split(inner)


def expression_type(tokens, declared):
    """The service's type of one expression, or None when this does not know it."""
    while len(tokens) >= 2 and tokens[0].text == "(" and _matching(tokens, 0) == len(tokens) - 1:
        tokens = tokens[1:-1]
    if not tokens:
        return None
    first = tokens[0]
    if len(tokens) == 1:
        if first.kind == "num":
            return number_type(first.text)
        if first.kind == "str":
            return "varchar"
        if first.kind == "word" and first.text.upper() in _KEYWORD_VALUES:
            return _KEYWORD_VALUES[first.text.upper()]
        if _is_name(first):
            return declared.get(_unquote(first).lower())
        return None
    if len(tokens) == 2 and first.text in ("-", "+") and tokens[1].kind == "num":
        return number_type(tokens[1].text, first.text == "-")
    if len(tokens) == 2 and first.kind == "word" and tokens[1].kind == "str":
        keyword = first.text.upper()
        if keyword in _TYPED_LITERALS:
            return _TYPED_LITERALS[keyword]
        if keyword == "DECIMAL":
            return decimal_literal_type(_unquote(tokens[1]))
        if keyword in ("CHAR", "VARCHAR"):
            return "%s(%d)" % (keyword.lower(), max(len(_unquote(tokens[1])), 1))
        return None
    if len(tokens) == 3 and _is_name(first) and tokens[1].text == "." and _is_name(tokens[2]):
        return declared.get(_unquote(tokens[2]).lower())
    if first.kind == "word" and len(tokens) >= 3 and tokens[1].text == "(" \
            and _matching(tokens, 1) == len(tokens) - 1:
        return function_type(first.text.upper(), tokens, declared)
    return None


def cast_parts(inner):
    """(expression, type text) of the tokens inside CAST( ... ), or None."""
    depth, at = 0, None
    for j, token in enumerate(inner):
        if token.kind == "punct" and token.text == "(":
            depth += 1
        elif token.kind == "punct" and token.text == ")":
            depth -= 1
        elif depth == 0 and token.kind == "word" and token.text.upper() == "AS":
            at = j
    if at is None or at == 0 or at == len(inner) - 1:
        return None
    return inner[:at], "".join(t.text for t in inner[at + 1:]).strip().lower()


def function_type(name, tokens, declared):
    if name in ("CAST", "TRY_CAST"):
        parts = cast_parts(tokens[2:-1])
        return parts[1] if parts else None
    if name == "EXTRACT":
        return "bigint"
    if name == "DATE_ADD":
        arguments = _arguments(tokens)
        return expression_type(arguments[2], declared) if len(arguments) == 3 else None
    if name in _BIGINT_FUNCTIONS:
        return "bigint"
    if name == "RANDOM":
        return "double" if len(_arguments(tokens)) == 0 else None
    return _FIXED_FUNCTIONS.get(name)


def result_types(sig, declared):
    """One type (or None) per result column of a query, or None when the
    columns cannot be told apart (a "*" beside other items)."""
    found = select_list(sig)
    if found is None:
        return None
    items, rest = found
    if len(items) == 1 and len(items[0]) == 1 and items[0][0].text == "*":
        # SELECT * FROM ( query ) [alias]: the columns of the query.
        if len(rest) >= 3 and rest[0].text.upper() == "FROM" and rest[1].text == "(":
            close = _matching(rest, 1)
            if close is not None:
                return result_types(rest[2:close], declared)
        return None
    if any(t.text == "*" and (len(item) == 1 or item[-2].text == ".") for item in items for t in item[-1:]):
        return None
    return [expression_type(strip_alias(item), declared) for item in items]
