"""Value expressions read as the service reads them: their types, and where
SQLite would compute them otherwise.

SQLite knows no decimal: it reads 0.1 as a double and adds two as doubles.
The service types a decimal literal as DECIMAL(p,s) of its digits and keeps
every digit through arithmetic, comparisons and SUM and AVG. The parser here
types each expression by the service's rules (a comparison is a boolean, a
CASE or a UNION column the common type of its branches, a derived table's
column the type of its expression) and names the nodes that the translator
must hand to the emulator's exact decimal functions instead of SQLite's
operators. What it cannot read it leaves untyped and untouched.
"""
from . import clauses, functions, resulttypes, temporal, values

_INTEGER_DIGITS = {"tinyint": 3, "smallint": 5, "integer": 10, "int": 10, "bigint": 19}
_INTEGER_RANK = {"tinyint": 0, "smallint": 1, "integer": 2, "int": 2, "bigint": 3}
_INTEGER_NAMES = ["tinyint", "smallint", "integer", "bigint"]
_TEXT_TYPES = {"varchar", "char", "string"}
MAX_PRECISION = values.MAX_DECIMAL_PRECISION

# Words that end an expression and never begin one.
_CLAUSE_WORDS = {"SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "LIMIT", "OFFSET", "UNION", "ALL",
                 "DISTINCT", "EXCEPT", "INTERSECT", "AS", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL",
                 "CROSS", "WITH", "RECURSIVE", "INSERT", "INTO", "CREATE", "TABLE", "USING", "ASC", "DESC", "NULLS",
                 "FIRST", "LAST", "WHEN", "THEN", "ELSE", "END", "AND", "OR", "IS", "IN", "LIKE", "BETWEEN",
                 "ESCAPE", "WINDOW", "FETCH", "ROWS", "RANGE", "OVER", "PARTITION", "SET", "EXTERNAL", "PREPARE",
                 "EXECUTE", "DEALLOCATE", "DESCRIBE", "SHOW", "DROP", "EXPLAIN", "TABLESAMPLE", "NATURAL", "LATERAL"}
CLAUSE_WORDS = _CLAUSE_WORDS
_QUERY_STARTS = {"SELECT", "WITH", "VALUES"}
_COMPARISONS = {"=", "<>", "!=", "<", ">", "<=", ">="}
_SET_OPERATORS = {"UNION", "EXCEPT", "INTERSECT"}
_TYPED_LITERALS = {"DATE": "date", "TIME": "time", "TIMESTAMP": "timestamp", "REAL": "real", "DOUBLE": "double",
                   "TINYINT": "tinyint", "SMALLINT": "smallint", "INTEGER": "integer", "INT": "integer",
                   "BIGINT": "bigint", "VARBINARY": "varbinary", "X": "varbinary"}
_INTERVAL_WORDS = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "TO"}
_KEYWORD_VALUES = {"TRUE": "boolean", "FALSE": "boolean", "CURRENT_DATE": "date", "CURRENT_USER": "varchar",
                   "CURRENT_CATALOG": "varchar", "CURRENT_SCHEMA": "varchar",
                   "CURRENT_TIME": "time with time zone", "CURRENT_TIMESTAMP": "timestamp with time zone",
                   "LOCALTIME": "time", "LOCALTIMESTAMP": "timestamp"}

# The window functions that answer a value of their argument, and the
# ranking ones with their fixed types.
_WINDOW_VALUES = {"LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE", "NTH_VALUE"}
_RANKINGS = {"ROW_NUMBER": "bigint", "RANK": "bigint", "DENSE_RANK": "bigint", "NTILE": "bigint",
             "PERCENT_RANK": "double", "CUME_DIST": "double"}

# The functions of numbers whose overloads begin with a tinyint's.
_OF_INTEGERS_FIRST = {"ABS", "CEIL", "CEILING", "FLOOR", "ROUND", "SIGN"}

# Calls whose arguments are no list of expressions.
_OPAQUE_TYPES = {"EXTRACT": "bigint", "POSITION": "bigint", "TRIM": "varchar"}

# Binding powers: OR < AND < NOT < comparisons < || < + - < * / % < unary.
_OR, _AND, _NOT, _COMPARE, _CONCAT, _ADD, _MULTIPLY, _UNARY = range(1, 9)


def exact_digits(vtype):
    """(precision, scale) of an integer or decimal type, else None."""
    name = values.base_name(vtype)
    if name in _INTEGER_DIGITS:
        return _INTEGER_DIGITS[name], 0
    if name == "decimal":
        return values.decimal_digits(vtype)
    return None


def is_decimal(vtype):
    return values.base_name(vtype) == "decimal"


def _decimal(precision, scale):
    return "decimal(%d,%d)" % (min(precision, MAX_PRECISION), scale)


UNKNOWN = "unknown"   # NULL's type, which takes any other


def _integer(a, b):
    return _INTEGER_NAMES[max(_INTEGER_RANK[values.base_name(a)], _INTEGER_RANK[values.base_name(b)])]


def _numeric(vtype):
    return exact_digits(vtype) is not None or values.base_name(vtype) in ("double", "real", "float")


def common_type(a, b):
    """The type both of two branches take (CASE, UNION, COALESCE); None where not known."""
    if a is None or b is None:
        return None
    if a == UNKNOWN or b == UNKNOWN:
        return a if b == UNKNOWN else b
    if a == b:
        return a
    na, nb = values.base_name(a), values.base_name(b)
    if na in _INTEGER_RANK and nb in _INTEGER_RANK:
        return _integer(a, b)
    ea, eb = exact_digits(a), exact_digits(b)
    if ea and eb:
        scale = max(ea[1], eb[1])
        return _decimal(max(ea[0] - ea[1], eb[0] - eb[1]) + scale, scale)
    if _numeric(a) and _numeric(b):
        return "double" if "double" in (na, nb) else "real"
    if na in _TEXT_TYPES and nb in _TEXT_TYPES:
        la, lb = values.text_length(a), values.text_length(b)
        return "varchar(%d)" % max(la, lb) if la is not None and lb is not None else "varchar"
    if {na, nb} == {"date", "timestamp"}:
        return "timestamp"
    return None


def arithmetic_type(op, a, b):
    """The type of a op b (op one of + - * / %), or None."""
    if a is None or b is None:
        return None
    if a == UNKNOWN or b == UNKNOWN:
        return a if b == UNKNOWN else b
    na, nb = values.base_name(a), values.base_name(b)
    if na in _INTEGER_RANK and nb in _INTEGER_RANK:
        return _integer(a, b)
    ea, eb = exact_digits(a), exact_digits(b)
    if ea and eb:
        (p1, s1), (p2, s2) = ea, eb
        if op in ("+", "-"):
            scale = max(s1, s2)
            return _decimal(1 + scale + max(p1 - s1, p2 - s2), scale)
        if op == "*":
            return _decimal(p1 + p2, s1 + s2)
        if op == "/":
            return _decimal(p1 + s2 + max(s2 - s1, 0), max(s1, s2))
        return _decimal(min(p2 - s2, p1 - s1) + max(s1, s2), max(s1, s2))
    if _numeric(a) and _numeric(b):
        return "double" if "double" in (na, nb) else "real"
    return temporal_arithmetic_type(op, a, b)


def known(vtype):
    """A type as the client is told it: NULL's alone is not told."""
    return None if vtype == UNKNOWN else vtype


class Node:
    """One parsed expression over significant tokens [lo, hi)."""
    __slots__ = ("kind", "lo", "hi", "vtype", "kids", "op", "extra")

    def __init__(self, kind, lo, hi, vtype=None, kids=(), op=None, extra=None):
        self.kind, self.lo, self.hi, self.vtype, self.kids, self.op, self.extra = \
            kind, lo, hi, vtype, list(kids), op, extra


class _Parser:
    def __init__(self, sig, declared):
        self.sig = sig
        self.declared = declared

    def at(self, i):
        return self.sig[i] if i < len(self.sig) else None

    def word(self, i, *words):
        token = self.at(i)
        return token is not None and token.kind == "word" and token.text.upper() in words

    def punct(self, i, text):
        token = self.at(i)
        return token is not None and token.kind == "punct" and token.text == text

    def closing(self, i):
        """The index of the bracket that closes the one at i, or None."""
        opening = self.sig[i].text
        close = {"(": ")", "[": "]"}[opening]
        depth = 0
        for j in range(i, len(self.sig)):
            token = self.sig[j]
            if token.kind == "punct" and token.text == opening:
                depth += 1
            elif token.kind == "punct" and token.text == close:
                depth -= 1
                if depth == 0:
                    return j
        return None

    # -- operators --------------------------------------------------------

    def infix(self, i):
        """(name, binding power, width) of the binary operator at i, or None."""
        token = self.at(i)
        if token is None:
            return None
        if token.kind == "punct":
            pair = token.text + (self.sig[i + 1].text if self.punct(i + 1, "=") or self.punct(i + 1, ">")
                                 or self.punct(i + 1, "|") else "")
            if pair in ("<=", ">=", "<>", "!=") and token.text in "<>!":
                return pair, _COMPARE, 2
            if pair == "||":
                return "||", _CONCAT, 2
            if token.text in ("=", "<", ">"):
                return token.text, _COMPARE, 1
            if token.text in ("+", "-"):
                return token.text, _ADD, 1
            if token.text in ("*", "/", "%"):
                return token.text, _MULTIPLY, 1
            return None
        if token.kind != "word":
            return None
        upper = token.text.upper()
        if upper == "OR":
            return "OR", _OR, 1
        if upper == "AND":
            return "AND", _AND, 1
        if upper in ("IS", "IN", "LIKE", "BETWEEN"):
            return upper, _COMPARE, 1
        if upper == "NOT" and self.word(i + 1, "IN", "LIKE", "BETWEEN"):
            return self.sig[i + 1].text.upper(), _COMPARE, 2
        return None

    def expression(self, i, floor=0):
        """(node, next index); node None where no expression starts at i."""
        left, i = self.prefix(i)
        if left is None:
            return None, i
        while True:
            found = self.infix(i)
            if found is None or found[1] <= floor:
                return left, i
            name, power, width = found
            nxt = i + width
            if name in ("OR", "AND"):
                right, nxt = self.expression(nxt, power)
                if right is None:
                    return left, i
                left = Node("logic", left.lo, nxt, "boolean", (left, right), name)
            elif name == "IS":
                end = nxt + (1 if self.word(nxt, "NOT") else 0)
                if self.word(end, "NULL", "TRUE", "FALSE", "UNKNOWN"):
                    left = Node("logic", left.lo, end + 1, "boolean", (left,), "IS")
                    nxt = end + 1
                elif self.word(end, "DISTINCT") and self.word(end + 1, "FROM"):
                    right, nxt = self.expression(end + 2, power)
                    if right is None:
                        return left, i
                    left = Node("logic", left.lo, nxt, "boolean", (left, right), "IS")
                else:
                    return left, i
            elif name == "BETWEEN":
                low, nxt = self.expression(nxt, power)
                if low is None or not self.word(nxt, "AND"):
                    return left, i
                high, nxt = self.expression(nxt + 1, power)
                if high is None:
                    return left, i
                left = Node("logic", left.lo, nxt, "boolean", (left, low, high), "BETWEEN")
            elif name == "IN":
                right, nxt = self.primary(nxt)
                if right is None:
                    return left, i
                left = Node("logic", left.lo, nxt, "boolean", (left, right), "IN")
            elif name == "LIKE":
                right, nxt = self.expression(nxt, power)
                if right is None:
                    return left, i
                kids = [left, right]
                if self.word(nxt, "ESCAPE"):
                    escape, after = self.expression(nxt + 1, power)
                    if escape is not None:
                        kids.append(escape)
                        nxt = after
                left = Node("logic", left.lo, nxt, "boolean", kids, "LIKE")
            elif name in _COMPARISONS and self.word(nxt, "ANY", "SOME", "ALL") and self.punct(nxt + 1, "(") \
                    and self.word(nxt + 2, *_QUERY_STARTS) and self.closing(nxt + 1) is not None:
                # x = ANY (SELECT ...), x > ALL (SELECT ...)
                close = self.closing(nxt + 1)
                left = Node("quantified", left.lo, close + 1, "boolean", (left,), name, {
                    "quantifier": "ALL" if self.word(nxt, "ALL") else "ANY", "query": (nxt + 2, close)})
                nxt = close + 1
            else:
                right, nxt = self.expression(nxt, power)
                if right is None:
                    return left, i
                if name in _COMPARISONS:
                    left = Node("compare", left.lo, nxt, "boolean", (left, right), name)
                elif name == "||":
                    left = Node("binary", left.lo, nxt, "varchar", (left, right), name)
                else:
                    left = Node("binary", left.lo, nxt, arithmetic_type(name, left.vtype, right.vtype),
                                (left, right), name)
            i = nxt

    def prefix(self, i):
        if self.word(i, "NOT"):
            operand, nxt = self.expression(i + 1, _NOT)
            return (None, i) if operand is None else (Node("logic", i, nxt, "boolean", (operand,), "NOT"), nxt)
        if self.punct(i, "-") or self.punct(i, "+"):
            operand, nxt = self.expression(i + 1, _UNARY)
            if operand is None:
                return None, i
            vtype = operand.vtype
            if operand.kind == "literal" and operand.op == "number":
                # -2147483648 is an integer, 2147483648 a bigint.
                vtype = resulttypes.number_type(self.sig[operand.lo].text, self.sig[i].text == "-")
            return Node("unary", i, nxt, vtype, (operand,), self.sig[i].text), nxt
        return self.primary(i)

    # -- primaries --------------------------------------------------------

    def primary(self, i):
        node, nxt = self.plain_primary(i)
        # Subscripts and fields of what was read: of no type known here.
        while node is not None and (self.punct(nxt, "[") or (self.punct(nxt, ".") and node.kind != "name")):
            if self.punct(nxt, "["):
                close = self.closing(nxt)
                if close is None:
                    break
                node, nxt = Node("other", node.lo, close + 1, None, (node,)), close + 1
            elif self.at(nxt + 1) is not None and self.at(nxt + 1).kind in ("word", "qid", "bid"):
                node, nxt = Node("other", node.lo, nxt + 2, None, (node,)), nxt + 2
            else:
                break
        # x AT TIME ZONE zone binds closer than any operator (timezones.py checks and writes it).
        while node is not None and self.word(nxt, "AT") and self.word(nxt + 1, "TIME") and self.word(nxt + 2, "ZONE"):
            zone, end = self.plain_primary(nxt + 3)
            if zone is None or zone.kind != "literal" or zone.op not in ("text", "interval"):
                break
            node, nxt = Node("zoned", node.lo, end, temporal.zoned_type(node.vtype), (node,), "AT", zone), end
        return node, nxt

    def plain_primary(self, i):
        token = self.at(i)
        if token is None:
            return None, i
        if token.kind == "num":
            return Node("literal", i, i + 1, resulttypes.number_type(token.text), op="number"), i + 1
        if token.kind == "str":
            return Node("literal", i, i + 1, "varchar", op="text", extra=token), i + 1
        if token.kind == "marker":
            return Node("other", i, i + 1), i + 1
        if token.kind == "punct":
            return self.parenthesised(i) if token.text == "(" else (None, i)
        if token.kind in ("qid", "bid"):
            return self.name(i)
        upper = token.text.upper()
        following = self.at(i + 1)
        if upper in _CLAUSE_WORDS:
            return None, i
        if upper == "CASE":
            return self.case(i)
        if upper == "NULL":
            return Node("literal", i, i + 1, UNKNOWN, op="null"), i + 1
        if upper in _KEYWORD_VALUES:
            return Node("literal", i, i + 1, _KEYWORD_VALUES[upper], op="keyword"), i + 1
        if following is not None and following.kind == "str":
            return self.typed_literal(i, upper)
        if upper == "EXISTS" and self.punct(i + 1, "("):
            close = self.closing(i + 1)
            if close is None:
                return None, i
            return Node("subquery", i, close + 1, "boolean", extra=(i + 2, close)), close + 1
        if upper in ("CAST", "TRY_CAST") and self.punct(i + 1, "("):
            return self.cast(i)
        if upper == "ARRAY" and self.punct(i + 1, "["):
            return self.array(i)
        if self.punct(i + 1, "("):
            return self.call(i)
        return self.name(i)

    def name(self, i):
        j = i + 1
        while self.punct(j, ".") and self.at(j + 1) is not None and self.at(j + 1).kind in ("word", "qid", "bid"):
            j += 2
        last = self.sig[j - 1]
        vtype = self.declared.get(resulttypes.unquote(last).lower())
        if isinstance(self.declared, Declared):
            found, scoped = self.declared.column_type(self.sig[i:j])
            vtype = scoped if found else vtype
        return Node("name", i, j, vtype, op=last), j

    def typed_literal(self, i, upper):
        nxt = i + 2
        if upper in _TYPED_LITERALS:
            return Node("literal", i, nxt, _TYPED_LITERALS[upper], op="typed"), nxt
        text = resulttypes.unquote(self.sig[i + 1])
        if upper == "DECIMAL":
            return Node("literal", i, nxt, resulttypes.decimal_literal_type(text), op="typed"), nxt
        if upper in ("CHAR", "VARCHAR"):
            return Node("literal", i, nxt, "%s(%d)" % (upper.lower(), max(len(text), 1)), op="typed"), nxt
        if upper == "INTERVAL":
            while self.word(nxt, *_INTERVAL_WORDS):
                nxt += 1
            vtype = temporal.interval_type(self.sig[i + 2].text) if nxt > i + 2 else None
            return Node("literal", i, nxt, vtype, op="interval"), nxt
        return Node("literal", i, nxt, None, op="typed"), nxt

    def parenthesised(self, i):
        close = self.closing(i)
        if close is None:
            return None, i
        if self.word(i + 1, *_QUERY_STARTS):
            columns = query_types(self.sig[i + 1:close], self.declared, told=False)
            vtype = columns[0] if columns and len(columns) == 1 else None
            return Node("subquery", i, close + 1, vtype, extra=(i + 1, close)), close + 1
        kids = self.items(i + 1, close)
        if kids is None:
            return Node("other", i, close + 1, extra=(i + 1, close)), close + 1
        if len(kids) == 1:
            return Node("paren", i, close + 1, kids[0].vtype, kids), close + 1
        return Node("row", i, close + 1, None, kids), close + 1

    def items(self, j, close):
        """The expressions of a list of them in [j, close), or None where one is no expression."""
        kids = []
        while j < close:
            node, j = self.expression(j)
            if node is None or not (j == close or self.punct(j, ",")):
                return None
            kids.append(node)
            j += 1 if j < close else 0
        return kids

    def array(self, i):
        """ARRAY[ element, ... ], typed array(T) of its elements' common type."""
        close = self.closing(i + 1)
        if close is None:
            return None, i
        kids = self.items(i + 2, close)
        if kids is None:
            return Node("other", i, close + 1, extra=(i + 2, close)), close + 1
        vtype = UNKNOWN
        for kid in kids:
            vtype = common_type(vtype, kid.vtype)
        return Node("array", i, close + 1, "array(%s)" % _type_shown(vtype) if known(vtype) else None, kids), close + 1

    def case(self, i):
        j = i + 1
        kids = []
        if not self.word(j, "WHEN"):
            operand, j = self.expression(j)
            if operand is None:
                return None, i
            kids.append(operand)
        vtype, branches = UNKNOWN, 0
        while self.word(j, "WHEN"):
            condition, j = self.expression(j + 1)
            if condition is None or not self.word(j, "THEN"):
                return None, i
            value, j = self.expression(j + 1)
            if value is None:
                return None, i
            kids += [condition, value]
            vtype = common_type(vtype, value.vtype)
            branches += 1
        if self.word(j, "ELSE"):
            value, j = self.expression(j + 1)
            if value is None:
                return None, i
            kids.append(value)
            vtype = common_type(vtype, value.vtype)
        if not branches or not self.word(j, "END"):
            return None, i
        return Node("case", i, j + 1, vtype, kids, extra={"operand": not self.word(i + 1, "WHEN")}), j + 1

    def cast(self, i):
        close = self.closing(i + 1)
        if close is None:
            return None, i
        operand, j = self.expression(i + 2)
        if operand is None or not self.word(j, "AS") or j + 1 >= close:
            return Node("other", i, close + 1, extra=(i + 2, close)), close + 1
        target = "".join(t.text for t in self.sig[j + 1:close]).strip().lower()
        # The service names double precision double.
        target = "double" if target == "doubleprecision" else target
        return Node("cast", i, close + 1, target, (operand,)), close + 1

    def call(self, i):
        close = self.closing(i + 1)
        if close is None:
            return None, i
        name = self.sig[i].text.upper()
        j, distinct = i + 2, False
        if self.word(j, "DISTINCT", "ALL"):
            distinct = self.word(j, "DISTINCT")
            j += 1
        kids = []
        opaque = False
        if self.punct(j, "*") and j + 1 == close:
            j = close
        while j < close:
            node, j = self.expression(j)
            if node is None or not (j == close or self.punct(j, ",")):
                opaque = True
                break
            kids.append(node)
            j += 1 if j < close else 0
        end = close + 1
        windowed = False
        if self.word(end, "FILTER") and self.punct(end + 1, "("):
            after = self.closing(end + 1)
            end = after + 1 if after is not None else end
        if self.word(end, "OVER"):
            windowed = True
            if self.punct(end + 1, "("):
                after = self.closing(end + 1)
                end = after + 1 if after is not None else end + 1
            else:
                end += 2
        node = Node("call", i, end, None, [] if opaque else kids, name, {
            "distinct": distinct, "windowed": windowed, "inner": (i + 2, close) if opaque else None})
        node.vtype = None if opaque and name not in _OPAQUE_TYPES else self.call_type(node)
        return node, end

    def call_type(self, node):
        name, kids = node.op, node.kids
        first = kids[0].vtype if kids else None
        if name in _OPAQUE_TYPES:
            return _OPAQUE_TYPES[name]
        if name == "COUNT" or name == "COUNT_IF" or name == "APPROX_DISTINCT":
            return "bigint"
        if name == "SUM" and kids:
            if values.base_name(first) in _INTEGER_RANK:
                return "bigint"
            if is_decimal(first):
                return _decimal(MAX_PRECISION, exact_digits(first)[1])
            return first if values.base_name(first) in ("double", "real") else None
        if name == "AVG" and kids:
            if values.base_name(first) in _INTEGER_RANK:
                return "double"
            return first if is_decimal(first) or values.base_name(first) in ("double", "real") else None
        if name in _OF_INTEGERS_FIRST and kids and first == UNKNOWN:
            # Of NULL (a marker's NULL too) the service calls the narrowest
            # overload of the function, the one of a tinyint.
            return "tinyint"
        if name == "ROUND" and kids and is_decimal(first):
            precision, scale = exact_digits(first)
            if len(kids) == 2:
                return _decimal(precision + 1, scale)
            return _decimal(precision - scale + min(scale, 1), 0)
        if name in ("CEIL", "CEILING", "FLOOR") and len(kids) == 1 and is_decimal(first):
            precision, scale = exact_digits(first)
            return _decimal(precision - scale + min(scale, 1), 0)
        if name in ("ROUND", "CEIL", "CEILING", "FLOOR") and kids and values.base_name(first) in _INTEGER_RANK:
            return first
        if name in ("ROUND", "TRUNCATE", "SIGN") and kids and is_floating(first):
            return first
        if name == "TRUNCATE" and kids and is_decimal(first):
            precision, scale = exact_digits(first)
            return first if len(kids) == 2 else _decimal(max(1, precision - scale), 0)
        if name == "SIGN" and len(kids) == 1 and (is_integer(first) or is_decimal(first)):
            return first if is_integer(first) else "decimal(1,0)"
        if name == "DATE" and len(kids) == 1:
            return "date"
        if name == "TYPEOF":
            return "varchar"
        if name in _WINDOW_VALUES and kids:
            # lag(x, offset, default): x and its default take one type.
            return common_type(first, kids[2].vtype) if name in ("LAG", "LEAD") and len(kids) > 2 else first
        if name in _RANKINGS:
            return _RANKINGS[name]
        if name in ("MIN", "MAX", "ARBITRARY", "ANY_VALUE", "ABS", "NULLIF") and kids:
            return first
        if name in ("COALESCE", "GREATEST", "LEAST"):
            vtype = UNKNOWN
            for kid in kids:
                vtype = common_type(vtype, kid.vtype)
            return vtype
        if name == "IF" and len(kids) >= 2:
            return common_type(kids[1].vtype, kids[2].vtype if len(kids) > 2 else UNKNOWN)
        if name == "MOD" and len(kids) == 2:
            return arithmetic_type("%", first, kids[1].vtype)
        if name == "REVERSE" and len(kids) == 1:
            return first
        if name == "DATE_TRUNC" and len(kids) == 2:
            return kids[1].vtype
        if name == "REPEAT" and len(kids) == 2 and known(first):
            return "array(%s)" % _shown(kids[0])
        if name == "DATE_ADD":
            return kids[2].vtype if len(kids) == 3 else None
        if name in ("RANDOM", "RAND"):
            return "double" if not kids else first if len(kids) == 1 and is_integer(first) else None
        if name in resulttypes.BIGINT_FUNCTIONS:
            return "bigint"
        return resulttypes.FIXED_FUNCTIONS.get(name) or _ieee_type(node)


def parse(sig, declared):
    """The node of an expression that is all of sig, or None."""
    if not sig:
        return None
    node, end = _Parser(sig, declared).expression(0)
    return node if node is not None and end == len(sig) else None


def parse_at(sig, declared, i):
    """(node, next index) of the expression that starts at i; node None without one."""
    return _Parser(sig, declared).expression(i)


def expression_type(sig, declared):
    """The service's type of one expression, or None when this does not know it."""
    node = parse(sig, declared)
    return known(node.vtype) if node is not None else None


# -- queries --------------------------------------------------------------

def _set_branches(sig):
    """(index of the operator before it, None for the first; its significant
    tokens) of each branch of a UNION, EXCEPT or INTERSECT."""
    parts, current, depth, operator = [], [], 0, None
    i = 0
    while i < len(sig):
        token = sig[i]
        if token.kind == "punct" and token.text == "(":
            depth += 1
        elif token.kind == "punct" and token.text == ")":
            depth -= 1
        if depth == 0 and token.kind == "word" and token.text.upper() in _SET_OPERATORS:
            parts.append((operator, current))
            current, operator = [], i
            i += 2 if i + 1 < len(sig) and sig[i + 1].kind == "word" and sig[i + 1].text.upper() in (
                "ALL", "DISTINCT") else 1
            continue
        current.append(token)
        i += 1
    parts.append((operator, current))
    return parts


set_branches = _set_branches


def _values_rows(sig, declared):
    """The cells (nodes) of each of the VALUES rows at the start of sig, or None."""
    parser = _Parser(sig, declared)
    rows, i = [], 1
    while i < len(sig):
        if parser.punct(i, "("):
            close = parser.closing(i)
            if close is None:
                return None
            row, _ = parser.parenthesised(i)
            cells = row.kids if row.kind == "row" else [row.kids[0]] if row.kind == "paren" else None
            if cells is None:
                return None
            end = close + 1
        else:
            cell, end = parser.expression(i)
            if cell is None:
                break
            cells = [cell]
        rows.append(cells)
        i = end
        if not parser.punct(i, ","):
            break
        i += 1
    return rows


def _values_columns(sig, declared):
    """(name, type) of each column of VALUES rows at the start of sig, or None."""
    rows = _values_rows(sig, declared)
    if not rows:
        return None
    types = [c.vtype for c in rows[0]]
    for row in rows[1:]:
        if len(types) != len(row):
            return None
        types = [common_type(a, c.vtype) for a, c in zip(types, row)]
    return [(None, t) for t in types]


def strip_alias(item):
    """A select item's tokens without its alias: a trailing AS name, or a
    name after a whole expression. An item that reads whole as one
    expression has none, whatever its last token (x IS DISTINCT FROM y,
    NOT flag, k BETWEEN id AND k end in a column's name)."""
    bare = resulttypes.strip_alias(item)
    if len(bare) == len(item) or resulttypes.is_word(item[-2], "AS") or parse(item, {}) is None:
        return bare
    return item


def _item_name(item, node):
    if len(strip_alias(item)) < len(item):
        return resulttypes.unquote(item[-1]).lower()
    if node is not None and node.kind == "name":
        return resulttypes.unquote(node.op).lower()
    return None


def _unwrapped(branch):
    while len(branch) >= 2 and branch[0].text == "(" and _Parser(branch, {}).closing(0) == len(branch) - 1:
        branch = branch[1:-1]
    return branch


unwrapped = _unwrapped


def _is_values(branch):
    return bool(branch) and branch[0].kind == "word" and branch[0].text.upper() == "VALUES"


def _branch_columns(branch, declared):
    branch = _unwrapped(branch)
    return _values_columns(branch, declared) if _is_values(branch) else _select_columns(branch, declared)


def _after_with(sig):
    """A query's tokens after the common table expressions of its WITH."""
    if not (sig and sig[0].kind == "word" and sig[0].text.upper() == "WITH"):
        return sig
    body = clauses.Layout(sig).with_body(0)
    return sig if body is None else sig[body:]


def query_columns(sig, declared):
    """(name, type) of each result column of a query; None when they cannot be told apart."""
    sig = _after_with(sig)
    columns = None
    for _, branch in _set_branches(sig):
        found = _branch_columns(branch, declared)
        if found is None:
            return None
        if columns is None:
            columns = found
        elif len(columns) != len(found):
            return None
        else:
            columns = [(a[0], common_type(a[1], b[1])) for a, b in zip(columns, found)]
    return columns


def _select_columns(sig, declared):
    found = resulttypes.select_list(sig)
    if found is None:
        return None
    items, rest = found
    out = []
    for item in items:
        if item and item[-1].text == "*" and (len(item) == 1 or item[-2].text == "."):
            # * and t.*: the columns of the FROM items, each of its own.
            stars = declared.star(item) if isinstance(declared, Declared) else None
            if stars is None and len(items) == 1 and len(item) == 1:
                return _derived_star(rest, declared)
            if stars is None:
                return None
            out.extend(stars)
            continue
        node = parse(strip_alias(item), declared)
        out.append((_item_name(item, node), node.vtype if node is not None else None))
    return out


def _derived_star(rest, declared):
    """The columns of SELECT * FROM ( query ) [alias], or None."""
    if len(rest) >= 3 and rest[0].text.upper() == "FROM" and rest[1].text == "(":
        close = _Parser(rest, {}).closing(1)
        if close is not None:
            return query_columns(rest[2:close], declared)
    return None


def query_types(sig, declared, told=True):
    """One type (or None) per result column of a query, or None; told: as the client is told them."""
    columns = query_columns(sig, declared)
    if columns is None:
        return None
    return [known(t) if told else t for _, t in columns]


class Declared(dict):
    """Column name -> type, with the names whose type depends on where they
    stand: the type checks leave those be."""

    def __init__(self, scopes=None):
        super().__init__()
        self.ambiguous = set()
        self.scopes = scopes

    def column_type(self, tokens):
        """(found, type) of a dotted column name read in its query's scopes
        (scopes.py); found is False where they do not name it."""
        return self.scopes.column_type(tokens) if self.scopes is not None else (False, None)

    def star(self, item):
        """(name, type) of each column of a select item * or qualifier.*, or None."""
        if self.scopes is None:
            return None
        qualifier = [resulttypes.unquote(t).lower() for t in item[:-2:2]] or None
        return self.scopes.star(item[-1], qualifier)

    def checked(self):
        """The names that the type checks may read by name alone: those
        whose type does not depend on where they stand; the scopes stay."""
        out = Declared(self.scopes)
        out.update((k, v) for k, v in self.items() if k not in self.ambiguous)
        return out

    def shadow(self, name, vtype):
        """A column that a derived table or a common table expression defines
        takes its definition's type, None where that is not known. A query
        around it names that column, the query of the definition the table's
        of the same name: where the two would check otherwise (a text and a
        number), or the definition's type is not known, the name is
        ambiguous."""
        before = self.get(name)
        if vtype is not None:
            self[name] = vtype
        if before is not None and (vtype is None or not _checked_alike(before, vtype)):
            self.ambiguous.add(name)


def add_derived(sig, declared):
    """Adds to declared (a Declared) the columns of the statement's derived
    tables and common table expressions, inner ones first."""
    parser = _Parser(sig, declared)
    found = []
    depth = 0
    for i, token in enumerate(sig):
        if token.kind != "punct" or token.text != "(":
            if token.kind == "punct" and token.text == ")":
                depth -= 1
            continue
        depth += 1
        before = sig[i - 1] if i > 0 else None
        if not parser.word(i + 1, *_QUERY_STARTS) or (before is not None and (
                parser.word(i - 1, "IN", "EXISTS", "ANY", "SOME", "ALL")
                or (before.kind == "punct" and before.text in "=<>"))):
            # A sub-query of a predicate, or a branch, names no columns.
            continue
        close = parser.closing(i)
        if close is None:
            continue
        names = None
        if i >= 2 and parser.word(i - 1, "AS") and sig[i - 2].kind in ("word", "qid", "bid", "punct"):
            # name [(columns)] AS ( query ): a common table expression.
            if sig[i - 2].text == ")":
                opening = next((k for k in range(i - 3, -1, -1) if sig[k].text == "("), None)
                if opening is not None:
                    names = [resulttypes.unquote(t).lower() for t in sig[opening + 1:i - 2] if t.text != ","]
        else:
            j = close + 1
            j += 1 if parser.word(j, "AS") else 0
            if sig[j:j + 1] and sig[j].kind in ("word", "qid", "bid") and parser.punct(j + 1, "("):
                end = parser.closing(j + 1)
                if end is not None:
                    names = [resulttypes.unquote(t).lower() for t in sig[j + 2:end] if t.text != ","]
        found.append((depth, i + 1, close, names))
    for _, start, close, names in sorted(found, key=lambda f: -f[0]):
        columns = query_columns(sig[start:close], declared)
        if columns is None:
            continue
        for k, (name, vtype) in enumerate(columns):
            name = names[k] if names is not None and k < len(names) else name
            if name is not None:
                declared.shadow(name, known(vtype))
    return declared


# -- what SQLite must not compute -----------------------------------------

def exact_pair(a, b):
    """True where the service computes a and b as decimals: both exact, one a decimal."""
    return exact_digits(a) is not None and exact_digits(b) is not None and (is_decimal(a) or is_decimal(b))


def is_integer(vtype):
    return values.base_name(vtype) in _INTEGER_RANK


def typeof_name(node):
    """The service's typeof of an expression, or None where only its value tells."""
    if node.kind == "literal" and node.op == "text":
        return "varchar(%d)" % len(resulttypes.unquote(node.extra))
    return node.vtype


_ROUNDING = {"ROUND", "CEIL", "CEILING", "FLOOR"}


def walk(sig, declared, visit_node):
    """Calls visit_node on every expression of the statement, each before the
    expressions it holds, those of sub-queries and of calls read as a whole
    included."""
    parser = _Parser(sig, declared)

    def visit(node):
        visit_node(node)
        for kid in node.kids:
            visit(kid)
        inner = node.extra if node.kind in ("subquery", "other") else (
            node.extra["inner"] if node.kind == "call" else node.extra["query"] if node.kind == "quantified" else None)
        if inner:
            scan(*inner)

    def scan(start, end):
        i = start
        while i < end:
            node, nxt = parser.expression(i)
            if node is None or nxt <= i or nxt > end:
                i += 1
                continue
            visit(node)
            i = nxt

    scan(0, len(sig))


def _decimal_node(node):
    """Whether SQLite would compute the node otherwise than the service:
    decimal arithmetic, negation and comparison, SUM and AVG, round, ceil and
    floor of decimals, integer arithmetic, negation and abs (which fail
    beyond their type and on division by zero), and typeof."""
    kids = node.kids
    if node.kind == "binary" and node.op in ("+", "-", "*", "/", "%"):
        return exact_pair(kids[0].vtype, kids[1].vtype) or (is_integer(kids[0].vtype) and is_integer(kids[1].vtype))
    if node.kind == "unary" and node.op == "-":
        return is_integer(node.vtype) or is_decimal(node.vtype)
    if node.kind == "compare":
        return exact_pair(kids[0].vtype, kids[1].vtype)
    if node.kind == "call" and not node.extra["windowed"]:
        return (node.op in _ROUNDING and kids and is_decimal(kids[0].vtype)) or (
            node.op == "TYPEOF" and len(kids) == 1) or (
            node.op in ("SUM", "AVG") and len(kids) == 1 and is_decimal(kids[0].vtype)) or (
            node.op == "ABS" and len(kids) == 1 and is_integer(kids[0].vtype))
    return False


def is_floating(vtype):
    return values.base_name(vtype) in ("double", "real", "float")


def floating_pair(a, b):
    """True where the service computes a and b as IEEE doubles (or reals):
    both numbers, one of them a double or a real."""
    return _numeric(a) and _numeric(b) and (is_floating(a) or is_floating(b))


def _floating_node(node):
    """Whether the service computes the node as IEEE doubles and SQLite
    otherwise (SQLite makes NULL of every NaN, of a division by zero and of a
    remainder of one, and compares the NaN it keeps as a text greater than
    every number and equal to itself): arithmetic, negation, comparisons and
    IN lists of doubles or reals, and SUM and AVG of them."""
    kids = node.kids
    if ieee_call(node):
        return True
    if node.kind in ("binary", "compare"):
        return node.op in _FLOATING_OPERATORS and floating_pair(kids[0].vtype, kids[1].vtype)
    if node.kind == "unary":
        return node.op == "-" and is_floating(node.vtype)
    if node.kind == "logic" and node.op == "IN" and kids[1].kind in ("row", "paren"):
        return all(floating_pair(kids[0].vtype, item.vtype) or (is_floating(kids[0].vtype) and item.vtype == UNKNOWN)
                   for item in kids[1].kids)
    return node.kind == "call" and node.op in ("SUM", "AVG") and len(kids) == 1 and not node.extra["windowed"] \
        and is_floating(kids[0].vtype)


def ieee_call(node):
    """Whether the node calls a function of doubles (sqrt, ln, power, ...)
    of numbers or NULL, with its count of arguments: floor, ceil and abs only
    of a double or a real, since of integers and decimals they keep their type."""
    if node.kind != "call" or node.extra["windowed"] or functions.IEEE_FUNCTIONS.get(node.op.lower()) != len(node.kids):
        return False
    if node.op.lower() in functions.IEEE_OWN_TYPE:
        return is_floating(node.kids[0].vtype)
    return all(_numeric(kid.vtype) or kid.vtype == UNKNOWN for kid in node.kids)


def _ieee_type(node):
    """A function of doubles' result type, from its name and operands' types
    alone: a double, or for floor, ceil and abs of a real a real; None for
    any other call."""
    name = node.op.lower()
    if functions.IEEE_FUNCTIONS.get(name) != len(node.kids):
        return None
    if name in functions.IEEE_OWN_TYPE:
        return node.kids[0].vtype if is_floating(node.kids[0].vtype) else None
    return "double"


_FLOATING_OPERATORS = {"+", "-", "*", "/", "%"} | _COMPARISONS
# The functions whose value and type follow their argument's type, which
# SQLite computes as it computes every number (round(15, -1) is 15 there).
_NUMERIC_CALLS = {"ROUND", "TRUNCATE", "SIGN"}


def _typed_call(node):
    """Whether the node is a call of round (of no decimal), truncate, sign or
    date of one value whose type is known, which the emulator computes by it."""
    if node.kind != "call" or node.extra["windowed"] or not node.kids or node.vtype is None:
        return False
    first = node.kids[0].vtype
    if node.op in _NUMERIC_CALLS:
        return len(node.kids) <= (1 if node.op == "SIGN" else 2) and (
            is_integer(first) or is_floating(first) or (is_decimal(first) and node.op != "ROUND"))
    return node.op == "DATE" and len(node.kids) == 1


def _service_form(node):
    """Whether SQLite writes the node otherwise: a comparison with ANY, SOME
    or ALL of a sub-query, if(condition, value[, other]), ARRAY[...] and
    reverse() of an array."""
    if node.kind in ("quantified", "array"):
        return True
    if node.kind != "call" or node.extra["windowed"]:
        return False
    return (node.op == "IF" and 2 <= len(node.kids) <= 3) or (node.op == "REPLACE" and len(node.kids) == 2) or (
        node.op == "REVERSE" and len(node.kids) == 1
        and (node.kids[0].kind == "array" or values.base_name(node.kids[0].vtype) == "array"))


_REWRITTEN = {"decimal": _decimal_node, "floating": _floating_node, "typed": _typed_call, "form": _service_form,
              "temporal": lambda node: _temporal_node(node),  # with the rules of dates and intervals, below
              "zoned": lambda node: node.kind == "zoned"}


def rewritten_nodes(sig, declared):
    """The nodes of the statement that the translator writes otherwise, by
    kind ("decimal", "floating", "typed", "form"), read in one walk."""
    found = {kind: [] for kind in _REWRITTEN}

    def visit(node):
        for kind, wanted in _REWRITTEN.items():
            if wanted(node):
                found[kind].append(node)
                return

    walk(sig, declared, visit)
    return found


# -- what the service refuses to compare ----------------------------------

_TEMPORAL_TYPES = {"date", "time", "timestamp", "time with time zone", "timestamp with time zone"}


def _is_text(vtype):
    return values.base_name(vtype) in _TEXT_TYPES


def _is_typed_value(vtype):
    """A number, a boolean, a date or a time: what the service never compares
    with a text, nor computes with one, where SQLite coerces either side."""
    return _numeric(vtype) or values.base_name(vtype) in _TEMPORAL_TYPES | {"boolean"}


def _mismatched(a, b):
    """Whether the service finds no common type of two values: a text and a
    number, a boolean, a date or a time, or two of those of different kinds
    (a date and a boolean)."""
    ka, kb = _store_class(a), _store_class(b)
    return ka is not None and kb is not None and ka != kb and "varbinary" not in (ka, kb)


def _checked_alike(a, b):
    """Whether the type checks answer alike for a value of type a and one of b."""
    return _is_text(a) == _is_text(b) and _is_typed_value(a) == _is_typed_value(b)


def _shown(node):
    """A type as the service names it in an error."""
    vtype = typeof_name(node)
    return "integer" if values.base_name(vtype) == "int" else vtype


def type_mismatch(sig, declared):
    """(index of the operator, reason) of the first comparison, BETWEEN, IN or
    arithmetic of the statement that pairs a text with a number, a boolean, a
    date or a time, as the service refuses it before it runs; None for none."""
    found = []

    def visit(node):
        if found:
            return
        if node.kind == "quantified":
            columns = query_columns(sig[slice(*node.extra["query"])], declared)
            if columns is not None and len(columns) == 1 and _mismatched(node.kids[0].vtype, columns[0][1]):
                found.append((node.kids[0].hi, "Value expression and result of subquery must be of the same type "
                                               "for quantified comparison: %s vs %s"
                              % (_shown(node.kids[0]), _type_shown(columns[0][1]))))
            return
        if len(node.kids) < 2:
            return
        left = node.kids[0]
        if node.kind == "compare" or (node.kind == "logic" and node.op == "IS") or (
                node.kind == "binary" and node.op in ("+", "-", "*", "/", "%")):
            right = node.kids[1]
            if _mismatched(left.vtype, right.vtype):
                op = {"!=": "<>", "IS": "IS DISTINCT FROM"}.get(node.op, node.op)
                found.append((left.hi, "Cannot apply operator: %s %s %s" % (_shown(left), op, _shown(right))))
        elif node.kind == "logic" and node.op == "BETWEEN":
            if any(_mismatched(left.vtype, bound.vtype) for bound in node.kids[1:]):
                found.append((left.hi, "Cannot check if %s is BETWEEN %s and %s"
                              % tuple(_shown(kid) for kid in node.kids)))
        elif node.kind == "logic" and node.op == "IN":
            items = node.kids[1]
            items = items.kids if items.kind in ("row", "paren") else [items]
            for item in items:
                if _mismatched(left.vtype, item.vtype):
                    shown = [_shown(left)] + [_shown(i) for i in items if i.vtype not in (None, UNKNOWN)]
                    unique = [t for k, t in enumerate(shown) if t not in shown[:k]]
                    found.append((left.hi, "IN value and list items must be the same type or coercible to a "
                                           "common type. Cannot find common type between %s and %s, all types "
                                           "(without duplicates): [%s]"
                                  % (_shown(left), _shown(item), ", ".join(unique))))
                    break

    walk(sig, declared, visit)
    return found[0] if found else None


# -- what the service refuses to bring to one type ------------------------

def _type_shown(vtype):
    """A type (no expression's) as the service names it in an error."""
    return "integer" if values.base_name(vtype) == "int" else "varchar" if vtype == "string" else vtype


def _location(node):
    """The token the service places an expression at: its operator, or its first."""
    if node.kind == "paren":
        return _location(node.kids[0])
    if node.kind in ("compare", "binary") or (node.kind == "logic" and node.op != "NOT"):
        return node.kids[0].hi
    return node.lo


def _single_type(description, kids):
    """(node, reason) of the first expression whose type the ones before it
    cannot take, as the service refuses a CASE's results or COALESCE's
    operands; None where they unite or a type is not known here."""
    if any(kid.vtype is None for kid in kids):
        return None
    shown = []
    for kid in kids:
        if _shown(kid) not in shown:
            shown.append(_shown(kid))
    common, common_shown = UNKNOWN, "unknown"
    for kid in kids:
        if _mismatched(common, kid.vtype):
            return kid, ("%s must be the same type or coercible to a common type. Cannot find common type between "
                         "%s and %s, all types (without duplicates): [%s]"
                         % (description, common_shown, _shown(kid), ", ".join(shown)))
        if common == UNKNOWN:
            common, common_shown = kid.vtype, _shown(kid)
        elif kid.vtype != UNKNOWN:
            common = common_type(common, kid.vtype)
            if common is None:
                return None
            common_shown = _type_shown(common)
    return None


location = _location
shown_type = _shown


def _row_shown(node):
    return "row(%s)" % ", ".join(_shown(kid) for kid in node.kids)


def _case_parts(node):
    """(operand or None, WHEN operands, results) of a CASE node."""
    kids = node.kids
    operand = kids[0] if node.extra["operand"] else None
    pairs = kids[1:] if operand is not None else kids
    whens = len(pairs) // 2
    return operand, pairs[0:2 * whens:2], pairs[1:2 * whens:2] + pairs[2 * whens:]


def _no_text(vtype):
    """A type known to be no text: LIKE refuses it."""
    return _is_typed_value(vtype) or values.base_name(vtype) in ("varbinary", "binary")


_LIKE_OPERANDS = ("Left side of LIKE expression", "Pattern for LIKE expression", "Escape for LIKE expression")


def branch_mismatch(sig, declared):
    """(index of the token, reason) of the first simple CASE, CASE result,
    COALESCE, NULLIF or row comparison of the statement that pairs a text
    with a number, a boolean, a date or a time, or of a LIKE of a value that
    is no text, as the service refuses them before they run; None for none."""
    found = []

    def visit(node):
        if found:
            return
        kids = node.kids
        if node.kind == "compare" and all(kid.kind == "row" for kid in kids) \
                and len(kids[0].kids) == len(kids[1].kids) \
                and any(_mismatched(a.vtype, b.vtype) for a, b in zip(kids[0].kids, kids[1].kids)):
            op = "<>" if node.op == "!=" else node.op
            found.append((kids[0].hi, "Cannot apply operator: %s %s %s" % (_row_shown(kids[0]), op,
                                                                           _row_shown(kids[1]))))
        elif node.kind == "case":
            operand, whens, results = _case_parts(node)
            for when in whens if operand is not None else ():
                if _mismatched(operand.vtype, when.vtype):
                    found.append((node.lo, "CASE operand type does not match WHEN clause operand type: %s vs %s"
                                  % (_shown(operand), _shown(when))))
                    return
            refused = _single_type("All CASE results", results)
            if refused is not None:
                found.append((_location(refused[0]), refused[1]))
        elif node.kind == "call" and node.op == "COALESCE":
            refused = _single_type("All COALESCE operands", kids)
            if refused is not None:
                found.append((_location(refused[0]), refused[1]))
        elif node.kind == "call" and node.op == "IF" and len(kids) == 3 and _mismatched(kids[1].vtype, kids[2].vtype):
            found.append((node.lo, "Result types for IF must be the same: %s vs %s" % (_shown(kids[1]),
                                                                                       _shown(kids[2]))))
        elif node.kind == "call" and node.op == "NULLIF" and len(kids) == 2 and _mismatched(kids[0].vtype,
                                                                                          kids[1].vtype):
            found.append((node.lo, "Types are not comparable with NULLIF: %s vs %s" % (_shown(kids[0]),
                                                                                      _shown(kids[1]))))
        elif node.kind == "logic" and node.op == "LIKE":
            for kid, what in zip(kids, _LIKE_OPERANDS):
                if _no_text(kid.vtype):
                    found.append((_location(kid), "%s must evaluate to a varchar (actual: %s)" % (what, _shown(kid))))
                    return

    walk(sig, declared, visit)
    return found[0] if found else None


def set_operation_mismatch(sig, declared):
    """(index of the operator, reason) of the first UNION, EXCEPT or
    INTERSECT of the statement, its own or a sub-query's, whose branches
    give a column a text and a number, a boolean, a date or a time, as the
    service refuses it; None for none."""
    starts = [0] + [i + 1 for i in range(len(sig) - 1) if sig[i].kind == "punct" and sig[i].text == "("
                    and sig[i + 1].kind == "word" and sig[i + 1].text.upper() in _QUERY_STARTS]
    parser = _Parser(sig, declared)
    for start in starts:
        end = len(sig) if start == 0 else parser.closing(start - 1)
        if end is None:
            continue
        columns = None
        for operator, branch in _set_branches(sig[start:end]):
            found = _branch_columns(branch, declared)
            if found is None or (columns is not None and len(found) != len(columns)):
                break
            if columns is not None:
                for k, ((_, a), (_, b)) in enumerate(zip(columns, found)):
                    if _mismatched(a, b):
                        return (start + operator, "column %d in %s query has incompatible types: %s, %s"
                                % (k + 1, sig[start + operator].text.upper(), _type_shown(a), _type_shown(b)))
                found = [(a[0], common_type(a[1], b[1])) for a, b in zip(columns, found)]
            columns = found
    return None


# -- what a column stores -------------------------------------------------

def _store_class(vtype):
    """What a type holds, as SQL's store assignment groups it, or None where not known here."""
    base = values.base_name(vtype)
    if _numeric(vtype):
        return "number"
    if base in _TEXT_TYPES:
        return "text"
    if base in ("date", "timestamp", "timestamp with time zone"):
        return "datetime"
    if base in ("time", "time with time zone"):
        return "time"
    if base in ("boolean", "varbinary"):
        return base
    return "varbinary" if base == "binary" else None


store_class = _store_class


def _storable(column_type, vtype):
    if vtype is None or vtype == UNKNOWN:
        return True
    target, source = _store_class(column_type), _store_class(vtype)
    return target is None or source is None or target == source


def insert_mismatch(targets, query, declared, star=None):
    """The service's reason for refusing an INSERT before it runs: its
    query's rows do not have one value per target column ((name, type)
    each), or give a column a value of a type it does not store (SQL's store
    assignment: a number into a number, a text into a text, a date or a time
    stamp into either); None where it stores them, or the types are not
    known here. star: the types of the one table a SELECT * reads."""
    branches = _set_branches(query)
    only = _unwrapped(branches[0][1]) if len(branches) == 1 else None
    if only is not None and _is_values(only):
        rows = [[(cell.vtype, _shown(cell)) for cell in row] for row in _values_rows(only, declared) or ()]
    else:
        columns = query_columns(query, declared)
        types = [t for _, t in columns] if columns is not None else star
        if types is None:
            return None
        rows = [[(t, _type_shown(t)) for t in types]]
    for row in rows:
        if len(row) != len(targets):
            return "Insert query has mismatched column types: Table: [%s], Query: [%s]" % (
                ", ".join(_type_shown(t) for _, t in targets), ", ".join(shown or "unknown" for _, shown in row))
        for k, ((name, column_type), (vtype, shown)) in enumerate(zip(targets, row)):
            if not _storable(column_type, vtype):
                return "Mismatch at column %d: '%s' is of type %s but expression is of type %s" % (
                    k + 1, name, _type_shown(column_type), shown)
    return None


# -- dates, times and intervals -------------------------------------------

def is_interval(vtype):
    return values.base_name(vtype).startswith("interval")


def _moment(vtype):
    """Whether a type is a date, a time or a time stamp (with a time zone or not)."""
    return values.base_name(vtype) in _TEMPORAL_TYPES


def _clock_only(vtype):
    return values.base_name(vtype).startswith("time") and not values.base_name(vtype).startswith("timestamp")


def temporal_arithmetic_type(op, a, b):
    """The type of a op b for dates, times, time stamps and intervals, or
    None where the service computes no such thing: a moment moved by an
    interval (a time by no year-to-month one), the day-to-second interval
    between two moments, two intervals of one kind added up."""
    if op not in ("+", "-"):
        return None
    if _moment(a) and is_interval(b) or (op == "+" and is_interval(a) and _moment(b)):
        moment, interval = (a, b) if _moment(a) else (b, a)
        return None if _clock_only(moment) and interval == temporal.YEAR_TO_MONTH else moment
    if op == "-" and _moment(a) and _moment(b) and _clock_only(a) == _clock_only(b):
        return temporal.DAY_TO_SECOND
    if is_interval(a) and a == b:
        return a
    return None


def _temporal_node(node):
    """Whether SQLite would compute the node otherwise than the service: an
    INTERVAL literal (SQLite would keep its bare number), arithmetic of
    dates, times and intervals (SQLite's would be of numbers), the negation
    of an interval, and comparisons of intervals (SQLite's of texts)."""
    kids = node.kids
    if node.kind == "literal":
        return node.op == "interval"
    if node.kind == "binary" and node.op in ("+", "-"):
        # An operand of a type not known here is read by its value.
        a, b = kids[0].vtype, kids[1].vtype
        return is_interval(a) or is_interval(b) or (_moment(a) and _moment(b))
    if node.kind == "unary":
        return node.op == "-" and is_interval(node.vtype)
    return node.kind == "compare" and is_interval(kids[0].vtype) and kids[0].vtype == kids[1].vtype


def _widen(kids, vtype, out, named=None):
    """Adds to out (node, the name it keeps or None) each of the kids typed
    date where vtype, the type they take together, is a time stamp: each is
    that day at midnight. named: the column a lone select item names."""
    if values.base_name(vtype) == "timestamp":
        out.extend((kid, named) for kid in kids if values.base_name(kid.vtype) == "date")


def _widened_branches(sig, declared, out):
    """The select items typed date of the UNION, EXCEPT and INTERSECT
    branches of the statement (its own and its sub-queries') whose column
    the other branches make a time stamp."""
    at = {id(token): k for k, token in enumerate(sig)}
    parser = _Parser(sig, declared)
    starts = [0] + [i + 1 for i in range(len(sig) - 1) if sig[i].kind == "punct" and sig[i].text == "("
                    and sig[i + 1].kind == "word" and sig[i + 1].text.upper() in _QUERY_STARTS]
    for start in starts:
        end = len(sig) if start == 0 else parser.closing(start - 1)
        branches = _set_branches(sig[start:end]) if end is not None else []
        if len(branches) < 2:
            continue
        columns = [_branch_columns(branch, declared) for _, branch in branches]
        if any(c is None or len(c) != len(columns[0]) for c in columns):
            continue
        common = [UNKNOWN] * len(columns[0])
        for found in columns:
            common = [common_type(a, b) for a, (_, b) in zip(common, found)]
        for _, branch in branches:
            branch = _unwrapped(branch)
            listed = resulttypes.select_list(branch) if branch and not _is_values(branch) else None
            if listed is None or len(listed[0]) != len(common):
                continue
            for whole, vtype in zip(listed[0], common):
                item = strip_alias(whole)
                if item and id(item[0]) in at:
                    node, nxt = parser.expression(at[id(item[0])])
                    if node is not None and nxt == at[id(item[0])] + len(item):
                        _widen([node], vtype, out, node.op if node.kind == "name" and item == whole else None)


def _widened_values(sig, declared, out):
    """The cells typed date of VALUES rows whose column the other rows make a time stamp."""
    parser = _Parser(sig, declared)
    for k, token in enumerate(sig):
        if token.kind != "word" or token.text.upper() != "VALUES":
            continue
        rows = _values_rows(sig[k:], declared)
        if not rows or len(rows) < 2 or any(len(row) != len(rows[0]) for row in rows):
            continue
        common = [UNKNOWN] * len(rows[0])
        for row in rows:
            common = [common_type(a, cell.vtype) for a, cell in zip(common, row)]
        for row in rows:
            for cell, vtype in zip(row, common):
                if values.base_name(vtype) == "timestamp" and values.base_name(cell.vtype) == "date":
                    node, _ = parser.expression(k + cell.lo)
                    if node is not None:
                        _widen([node], vtype, out)


def widened_nodes(sig, declared):
    """(node, the column name it keeps or None) of each expression typed
    date that the service makes a time stamp where it meets one: in a comparison, BETWEEN, IN, a CASE's results, COALESCE,
    GREATEST, LEAST, IF and NULLIF, and a column of a set operation."""
    out = []

    def visit(node):
        kids = node.kids
        if node.kind == "compare" or (node.kind == "logic" and node.op == "IS" and len(kids) == 2) or (
                node.kind == "call" and node.op == "NULLIF" and len(kids) == 2):
            _widen(kids, common_type(kids[0].vtype, kids[1].vtype), out)
        elif node.kind == "logic" and node.op in ("BETWEEN", "IN"):
            items = kids[1:] if node.op == "BETWEEN" else (
                kids[1].kids if kids[1].kind in ("row", "paren") else [kids[1]])
            vtype = kids[0].vtype
            for item in items:
                vtype = common_type(vtype, item.vtype)
            _widen([kids[0]] + list(items), vtype, out)
        elif node.kind == "case":
            operand, whens, results = _case_parts(node)
            _widen(results, node.vtype, out)
            if operand is not None:
                vtype = operand.vtype
                for when in whens:
                    vtype = common_type(vtype, when.vtype)
                _widen([operand] + whens, vtype, out)
        elif node.kind == "call" and node.op in ("COALESCE", "GREATEST", "LEAST"):
            _widen(kids, node.vtype, out)
        elif node.kind == "call" and node.op == "IF" and len(kids) >= 2:
            _widen(kids[1:], node.vtype, out)

    walk(sig, declared, visit)
    _widened_branches(sig, declared, out)
    _widened_values(sig, declared, out)
    return out


# Calls that would add up an interval's text.
_INTERVAL_CALLS = {"SUM", "AVG"}


def temporal_fault(sig, declared):
    """(kind, index of the token, reason) of the first arithmetic or
    comparison of dates, times and intervals that the service refuses
    (TYPE_MISMATCH) or the emulator does not compute (NOT_SUPPORTED, naming
    the form); None for none."""
    found = []

    def visit(node):
        if found:
            return
        kids = node.kids
        if node.kind == "binary" and node.op in ("+", "-", "*", "/", "%") and node.vtype is None:
            a, b = kids[0].vtype, kids[1].vtype
            if not (is_interval(a) or is_interval(b)) and not (_moment(a) and _moment(b)):
                return
            if a is None or b is None:
                return
            shown = "%s %s %s" % (_shown(kids[0]), node.op, _shown(kids[1]))
            if node.op in ("*", "/") and (_numeric(a) or _numeric(b)):
                found.append(("NOT_SUPPORTED", kids[0].hi, "%s is not computed by the emulator" % shown))
            else:
                found.append(("TYPE_MISMATCH", kids[0].hi, "Cannot apply operator: %s" % shown))
        elif node.kind == "compare" and (is_interval(kids[0].vtype) or is_interval(kids[1].vtype)) \
                and kids[0].vtype != kids[1].vtype and UNKNOWN not in (kids[0].vtype, kids[1].vtype) \
                and None not in (kids[0].vtype, kids[1].vtype):
            op = "<>" if node.op == "!=" else node.op
            found.append(("TYPE_MISMATCH", kids[0].hi, "Cannot apply operator: %s %s %s"
                          % (_shown(kids[0]), op, _shown(kids[1]))))
        elif node.kind == "call" and node.op in _INTERVAL_CALLS and any(is_interval(kid.vtype) for kid in kids):
            found.append(("NOT_SUPPORTED", node.lo, "%s of an interval is not computed by the emulator"
                          % node.op.lower()))

    walk(sig, declared, visit)
    return found[0] if found else None
