"""How a statement's queries are laid out, read over its significant tokens as
the service's grammar reads them: the bracket that closes each one, the clause
each token stands in, the relations of each FROM clause (with their aliases
and column lists), each query's closing clause (OFFSET, LIMIT, FETCH) and
the parenthesised queries that stand where a query term does (a branch of a
UNION, the rows of an INSERT).
"""
import collections

QUERY_STARTS = {"SELECT", "WITH", "VALUES"}
# The clauses in which a bracketed query is a value (not a relation, a branch or a table's rows).
VALUE_CLAUSES = {"select", "where", "on", "group", "having", "order", "values"}
SET_OPERATORS = {"UNION", "EXCEPT", "INTERSECT"}
# Words that open a clause, and the clause each opens.
_CLAUSE_OF = {"SELECT": "select", "FROM": "from", "JOIN": "from", "ON": "on", "USING": "using", "WHERE": "where",
              "GROUP": "group", "HAVING": "having", "ORDER": "order", "WINDOW": "window", "OFFSET": "tail",
              "LIMIT": "tail", "FETCH": "tail", "VALUES": "values", "UNION": "set", "EXCEPT": "set",
              "INTERSECT": "set", "WITH": "with", "INTO": "into", "PARTITION": "partition"}
# Words after which a FROM clause's relations end.
_FROM_ENDS = {"WHERE", "GROUP", "HAVING", "ORDER", "WINDOW", "OFFSET", "LIMIT", "FETCH", "UNION", "EXCEPT",
              "INTERSECT", "ON", "USING", "RETURNING"}
FROM_ENDS = _FROM_ENDS
JOIN_WORDS = {"JOIN", "LEFT", "RIGHT", "FULL", "INNER", "OUTER", "CROSS", "NATURAL"}
# Words that are no alias where one may stand.
NOT_ALIASES = _FROM_ENDS | JOIN_WORDS | {"AS", "TABLESAMPLE", "SELECT", "FROM", "LATERAL", "UNNEST", "AND", "OR",
                                         "NOT", "IS", "IN", "LIKE", "BETWEEN", "END", "THEN", "ELSE", "WHEN",
                                         "ASC", "DESC", "NULLS", "ALL", "DISTINCT", "VALUES", "WITH"}
# Words that end an expression as its last token.
_VALUE_WORDS = {"NULL", "TRUE", "FALSE", "END", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIME",
                "LOCALTIMESTAMP", "CURRENT_USER"}
_NOT_VALUES = set(_CLAUSE_OF) | NOT_ALIASES | {"BY", "CASE", "WHEN", "CAST", "TRY_CAST", "EXISTS", "ANY", "SOME",
                                               "INTERVAL", "ESCAPE", "OVER", "FILTER", "ROWS", "RANGE", "GROUPS",
                                               "INSERT", "CREATE", "TABLE", "EXPLAIN", "ANALYZE", "VERBOSE"}

# One relation of a FROM clause: its first token, the end of what names or
# makes it, the index of its alias (None without one), its column list's
# brackets (None without one), and its kind ("table", "query" or "other").
Relation = collections.namedtuple("Relation", "lo primary_end alias columns kind")
# A query's closing clause: its first token, the index after it, the index
# of its OFFSET count (None without one), how it bounds the rows ("limit",
# "all", "fetch", None for no bound), the index of its count (None without
# one) and the index of the WITH of a FETCH ... WITH TIES (None without one).
Tail = collections.namedtuple("Tail", "lo hi offset bound count ties")


class SyntaxFault(Exception):
    """A statement the service's grammar refuses at the token of index at."""

    def __init__(self, at):
        super().__init__(at)
        self.at = at


def word(token, *words):
    return token is not None and token.kind == "word" and token.text.upper() in words


def punct(token, text):
    return token is not None and token.kind == "punct" and token.text == text


def is_name(token):
    return token is not None and token.kind in ("word", "qid", "bid")


def ends_value(token):
    """Whether a token can be the last of an expression (what an alias follows)."""
    if token is None:
        return False
    if token.kind in ("num", "str", "qid", "bid"):
        return True
    if token.kind == "punct":
        return token.text in (")", "]", "*")
    return token.kind == "word" and (token.text.upper() in _VALUE_WORDS or token.text.upper() not in _NOT_VALUES)


class Layout:
    """The layout of one statement's significant tokens."""

    def __init__(self, sig):
        self.sig = sig
        n = len(sig)
        self.close = {}             # index of "(" or "[" -> index of its closing bracket (n when unclosed)
        self.group = [-1] * n       # index of the "(" whose brackets hold the token (-1 at the top)
        self.clause = [None] * n    # the clause the token stands in
        stack = []
        for i, token in enumerate(sig):
            if token.kind == "punct" and token.text in "([":
                stack.append(i)
                self.close[i] = n
            elif token.kind == "punct" and token.text in ")]" and stack:
                self.close[stack.pop()] = i
        stack, current = [], {-1: None}
        for i, token in enumerate(sig):
            parent = stack[-1] if stack else -1
            self.group[i] = parent
            if token.kind == "word" and token.text.upper() in _CLAUSE_OF:
                current[parent] = _CLAUSE_OF[token.text.upper()]
            self.clause[i] = current[parent]
            if token.kind == "punct" and token.text in "([":
                stack.append(i)
                # A query in brackets reads clauses of its own; any other
                # bracket stands in the clause around it.
                current[i] = None if self.opens_query(i) else current[parent]
            elif token.kind == "punct" and token.text in ")]" and stack:
                stack.pop()
                self.group[i] = stack[-1] if stack else -1
                self.clause[i] = current[self.group[i]]

    def at(self, i):
        return self.sig[i] if 0 <= i < len(self.sig) else None

    def word(self, i, *words):
        return word(self.at(i), *words)

    def punct(self, i, text):
        return punct(self.at(i), text)

    def end_of(self, i):
        """The index of the token that closes the group of token i (len(sig) at the top)."""
        group = self.group[i] if i < len(self.sig) else -1
        return self.close[group] if group >= 0 else len(self.sig)

    def own(self, start, end):
        """The indices in [start, end) at the depth of start, a bracket's
        whole contents skipped (the bracket itself is included)."""
        i = start
        while i < end:
            yield i
            i = self.close[i] + 1 if i in self.close else i + 1

    def opens_query(self, i):
        """Whether the "(" at i holds a query: one that begins there, or one
        whose first term is a query in brackets, alone or before a set
        operation or the query's own ORDER BY, OFFSET, LIMIT or FETCH (not
        "((SELECT 1) + 1)", a value, nor "((SELECT 1) x JOIN y ...)", a join)."""
        if not self.punct(i, "("):
            return False
        if self.word(i + 1, *QUERY_STARTS):
            return True
        if not (self.punct(i + 1, "(") and self.opens_query(i + 1)):
            return False
        after = self.close[i + 1] + 1
        return after == self.close[i] or self.word(after, *SET_OPERATORS, *_AFTER_TERM)

    def value_query(self, i):
        """How the "(" at i holds a query that stands as a value: "scalar",
        "compared" (a sub-query of IN, ANY, SOME or ALL), "exists", or None
        (a relation, a branch, a table's rows, a query's first term or no
        query)."""
        if not self.opens_query(i):
            return None
        if self.word(i - 1, "ALL") and self.word(i - 2, *SET_OPERATORS):
            return None
        if self.word(i - 1, "IN", "ANY", "SOME", "ALL"):
            return "compared"
        if self.word(i - 1, "EXISTS"):
            return "exists"
        return "scalar" if self.clause[i] in VALUE_CLAUSES else None

    def is_query_group(self, group):
        """Whether the group (an index of "(", -1 for the statement) holds a query."""
        return group < 0 or (self.punct(group, "(") and self.opens_query(group))

    def query_spans(self):
        """[start, end) of the statement and of each group that holds a query."""
        for group in [-1] + sorted(self.close):
            if self.is_query_group(group):
                yield (0, len(self.sig)) if group < 0 else (group + 1, self.close[group])

    # -- relations --------------------------------------------------------

    def from_clauses(self):
        """The relations of every FROM clause, one list per clause; a
        bracketed join's relations belong to the clause around it."""
        out = []
        for i, token in enumerate(self.sig):
            if word(token, "FROM") and self.clause[i] == "from" and not self.word(i - 1, "DISTINCT"):
                relations = []
                self._relations(i + 1, self.end_of(i), relations)
                out.append(relations)
        return out

    def _relations(self, i, end, out):
        while i < end:
            token = self.sig[i]
            if word(token, *_FROM_ENDS) or punct(token, ";"):
                if word(token, "ON", "USING"):
                    i = self.skip_criteria(i + 1, end)
                    continue
                return
            if punct(token, ",") or word(token, *JOIN_WORDS):
                i += 1
                continue
            i = self.relation_at(i, end, out)

    def skip_criteria(self, i, end):
        """The index after a join's ON expression or USING list."""
        for k in self.own(i, end):
            if punct(self.sig[k], ",") or word(self.sig[k], *JOIN_WORDS) or (
                    word(self.sig[k], *_FROM_ENDS) and not word(self.sig[k], "ON", "USING")):
                return k
        return end

    def relation_at(self, i, end, out):
        lo = i
        if word(self.sig[i], "LATERAL", "UNNEST", "TABLE") and self.punct(i + 1, "("):
            i, kind = self.close[i + 1] + 1, "other"
        elif punct(self.sig[i], "("):
            if not self.opens_query(i):
                # A bracketed join: its relations are this clause's.
                self._relations(i + 1, self.close[i], out)
                return self.close[i] + 1
            i, kind = self.close[i] + 1, "query"
        elif is_name(self.sig[i]):
            i += 1
            while self.punct(i, ".") and is_name(self.at(i + 1)):
                i += 2
            kind = "table"
        else:
            return i + 1
        primary_end = i
        alias = columns = None
        if self.word(i, "AS"):
            i += 1
        if is_name(self.at(i)) and not (self.at(i).kind == "word" and self.at(i).text.upper() in NOT_ALIASES):
            alias = i
            i += 1
            if self.punct(i, "(") and i < end:
                columns = (i, self.close[i])
                i = self.close[i] + 1
        out.append(Relation(lo, primary_end, alias, columns, kind))
        return i

    # -- the closing clause of each query ---------------------------------

    def tails(self):
        """The closing clause of every query that has one, read as the
        service's grammar reads it: [OFFSET n [ROW | ROWS]] then LIMIT n,
        LIMIT ALL or FETCH {FIRST | NEXT} [n] {ROW | ROWS} {ONLY | WITH TIES},
        and nothing else before the query's end. Raises SyntaxFault."""
        out = []
        for start, end in self.query_spans():
            first = next((k for k in self.own(start, end) if self.word(k, "OFFSET", "LIMIT", "FETCH")
                          and (ends_value(self.at(k - 1)) or self.word(k - 1, "ASC", "DESC"))), None)
            if first is not None:
                out.append(self._tail(first, end))
        return out

    def _count(self, i, *words):
        """i after a row count (a whole number or a parameter marker; or one of the words)."""
        token = self.at(i)
        if token is not None and ((token.kind == "num" and token.text.isdigit()) or token.kind == "marker"
                                  or word(token, *words)):
            return i + 1
        raise SyntaxFault(i)

    def _tail(self, i, end):
        lo, offset, bound, count, ties = i, None, None, None, None
        if self.word(i, "OFFSET"):
            offset = i + 1
            i = self._count(i + 1)
            if self.word(i, "ROW", "ROWS"):
                i += 1
        if self.word(i, "LIMIT"):
            bound, count = ("all", None) if self.word(i + 1, "ALL") else ("limit", i + 1)
            i = self._count(i + 1, "ALL")
        elif self.word(i, "FETCH"):
            if not self.word(i + 1, "FIRST", "NEXT"):
                raise SyntaxFault(i + 1)
            bound, i = "fetch", i + 2
            if self.at(i) is not None and self.at(i).kind in ("num", "marker"):
                count, i = i, self._count(i)
            if not self.word(i, "ROW", "ROWS"):
                raise SyntaxFault(i)
            i += 1
            if self.word(i, "WITH") and self.word(i + 1, "TIES"):
                ties, i = i, i + 2
            elif self.word(i, "ONLY"):
                i += 1
            else:
                raise SyntaxFault(i)
        if i < end and not self.punct(i, ";"):
            raise SyntaxFault(i)
        return Tail(lo, i, offset, bound, count, ties)

    # -- the order of set operations --------------------------------------

    def intersections(self):
        """[lo, hi) of each run of branches joined by INTERSECT that follows a
        UNION or an EXCEPT: INTERSECT binds first, where SQLite reads every
        set operation from left to right."""
        out = []
        for start, end in self.query_spans():
            # (index of the operator, index where the branch after it starts)
            operators = []
            for k in self.own(start, end):
                if self.word(k, *SET_OPERATORS):
                    operators.append((k, k + 2 if self.word(k + 1, "ALL", "DISTINCT") else k + 1))
            for n, (k, _) in enumerate(operators):
                if not (self.word(k, "INTERSECT") and n > 0 and not self.word(operators[n - 1][0], "INTERSECT")):
                    continue
                last = next((m for m in range(n, len(operators)) if m + 1 == len(operators)
                             or not self.word(operators[m + 1][0], "INTERSECT")))
                lo = operators[n - 1][1]
                if last + 1 < len(operators):
                    hi = operators[last + 1][0]
                else:
                    # What closes the query (ORDER BY, OFFSET, LIMIT, FETCH) is the whole query's.
                    hi = next((j for j in self.own(operators[last][1], end) if self.word(j, "OFFSET", "LIMIT", "FETCH")
                               or (self.word(j, "ORDER") and self.word(j + 1, "BY")) or self.punct(j, ";")), end)
                out.append((lo, hi))
        return out

    # -- queries in brackets where a query term stands --------------------

    def bracketed_terms(self):
        """The indices of the "(" of every query in brackets that stands where
        a query term does: a statement, a branch of a set operation, the
        rows of an INSERT, the query of a WITH."""
        out = []
        insert_rows = self.insert_rows()
        with_bodies = set(self.with_bodies())
        for i, token in enumerate(self.sig):
            if not punct(token, "(") or not self.opens_query(i):
                continue
            before = self.at(i - 1)
            after = self.at(self.close[i] + 1)
            # A query in brackets that is the whole statement the engine takes out of them.
            first = i == 0 and self.close[i] < len(self.sig) - 1
            # Or the first term of a query in brackets, before a set
            # operation or the query's own ORDER BY, OFFSET, LIMIT or FETCH.
            if first or i == insert_rows or i in with_bodies or word(before, *SET_OPERATORS) or (
                    word(before, "ALL", "DISTINCT") and self.word(i - 2, *SET_OPERATORS)) or (
                    word(after, *SET_OPERATORS, *_AFTER_TERM) and punct(before, "(")):
                out.append(i)
        return out

    def with_bodies(self):
        """The index of what follows the common table expressions of each
        WITH, len(sig) at the end; a WITH of another kind (WITH TIES, WITH
        NO DATA) has none."""
        return [body for body in map(self.with_body, range(len(self.sig))) if body is not None]

    def with_body(self, k):
        """The index of what follows the common table expressions (name
        [(columns)] AS (query), ...) of the WITH at k, or None."""
        if not self.word(k, "WITH"):
            return None
        i = k + 2 if self.word(k + 1, "RECURSIVE") else k + 1
        while is_name(self.at(i)):
            i = self.close[i + 1] + 1 if self.punct(i + 1, "(") else i + 1
            if not (self.word(i, "AS") and self.punct(i + 1, "(")):
                return None
            i = self.close[i + 1] + 1
            if not self.punct(i, ","):
                return i
            i += 1
        return None

    def insert_rows(self):
        """The index where an INSERT's rows begin, or None."""
        if not (self.word(0, "INSERT") and self.word(1, "INTO")):
            return None
        i = 2
        while is_name(self.at(i)) and self.punct(i + 1, "."):
            i += 2
        i += 1
        if self.punct(i, "(") and not self.opens_query(i):
            i = self.close[i] + 1
        return i

    # -- rows of VALUES ---------------------------------------------------

    def values_rows(self):
        """[lo, hi) of every row of every VALUES (a row is one expression or
        one bracketed list of them)."""
        out = []
        for v, token in enumerate(self.sig):
            if not word(token, "VALUES") or self.clause[v] != "values":
                continue
            lo, end = v + 1, self.end_of(v)
            for k in self.own(v + 1, end):
                token = self.sig[k]
                if punct(token, ",") or punct(token, ";") or word(token, *_ROWS_END):
                    if k > lo:
                        out.append((lo, k))
                    if not punct(token, ","):
                        break
                    lo = k + 1
            else:
                if end > lo:
                    out.append((lo, end))
        return out


_ROWS_END = {"ORDER", "OFFSET", "LIMIT", "FETCH", "UNION", "EXCEPT", "INTERSECT", "RETURNING", "ON"}
# The clauses of a query that may follow its first term in brackets.
_AFTER_TERM = {"ORDER", "OFFSET", "LIMIT", "FETCH"}
