"""What the types of a query's columns are read from: its select list, the
type of a number literal (1 is an integer and 10000000000 a bigint, 1.50 a
decimal(3,2)) and the fixed types of the service's functions. The
expressions themselves are typed in expressions.py.
"""
import decimal
import re

_INTEGER = re.compile(r"^\d+$")
_DECIMAL = re.compile(r"^(\d*)\.(\d*)$")
_CLAUSE_ENDS = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT",
                "WINDOW", "FETCH"}
_NOT_ALIASES = {"END", "NULL", "TRUE", "FALSE", "AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "ELSE", "THEN",
                "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP", "LOCALTIME"}
BIGINT_FUNCTIONS = {"DATE_DIFF", "DAY_OF_MONTH", "DAY_OF_WEEK", "DAY_OF_YEAR", "DOW", "DOY", "YEAR", "QUARTER",
                     "MONTH", "WEEK", "DAY", "HOUR", "MINUTE", "SECOND", "MILLISECOND", "YEAR_OF_WEEK",
                     "LENGTH", "STRPOS", "POSITION", "CARDINALITY"}
FIXED_FUNCTIONS = {"DATE_FORMAT": "varchar", "NOW": "timestamp with time zone", "CHR": "varchar(1)",
                    "LN": "double", "TAN": "double", "COS": "double", "SIN": "double", "SQRT": "double",
                    "EXP": "double", "PI": "double", "DEGREES": "double", "RADIANS": "double", "LOG10": "double",
                    "LOWER": "varchar", "UPPER": "varchar", "CONCAT": "varchar", "SUBSTR": "varchar",
                    "REGEXP_LIKE": "boolean", "JSON_EXTRACT_SCALAR": "varchar", "VERSION": "varchar"}


def _is_name(token):
    return token.kind in ("word", "qid", "bid")


def unquote(token):
    if token.kind in ("qid", "bid", "str"):
        return token.text[1:-1].replace(token.text[0] * 2, token.text[0])
    return token.text


def _split(tokens, separator=","):
    parts, current, depth = [], [], 0
    for token in tokens:
        if token.kind == "punct" and token.text in "([":
            depth += 1
        elif token.kind == "punct" and token.text in ")]":
            depth -= 1
        if depth == 0 and token.kind == "punct" and token.text == separator:
            parts.append(current)
            current = []
        else:
            current.append(token)
    parts.append(current)
    return parts


split_items = _split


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
        elif depth == 0 and token.kind == "word" and token.text.upper() in _CLAUSE_ENDS and not (
                # x IS [NOT] DISTINCT FROM y
                token.text.upper() == "FROM" and sig[j - 1].kind == "word" and sig[j - 1].text.upper() == "DISTINCT"):
            end = j
            break
    return _split(sig[i:end]), sig[end:]


_INTERVAL_FIELDS = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"}


def _interval_field_end(item):
    """Whether the item ends with an INTERVAL literal's field (INTERVAL '1'
    DAY, ... DAY TO SECOND), which is no alias."""
    if len(item) < 3 or item[-1].kind != "word" or item[-1].text.upper() not in _INTERVAL_FIELDS:
        return False
    before = item[-2]
    if before.kind == "word" and before.text.upper() == "TO":
        return True
    return before.kind == "str" and item[-3].kind == "word" and item[-3].text.upper() == "INTERVAL"


def is_word(token, *words):
    return token.kind == "word" and token.text.upper() in words


def strip_alias(item):
    """A select item's tokens without what its last tokens' kinds show to be
    an alias (AS name, or a name after a value); expressions.strip_alias
    keeps a name that ends an expression."""
    if _interval_field_end(item):
        return item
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


