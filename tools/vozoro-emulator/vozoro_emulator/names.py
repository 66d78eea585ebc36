"""Where a statement names tables and calls functions, read as the service
reads it, so that the emulator checks them against its catalog and the
service's functions before SQLite sees the text: SQLite would read its own
tables (sqlite_master), search every attached database for a name the
context schema lacks, run its own functions (sqlite_version) and take
parameter forms of its own (:name, @name, $name, ?NNN).
"""
import collections

from . import expressions, resulttypes

# A table's name as written: significant tokens [lo, hi), its parts unquoted.
TableName = collections.namedtuple("TableName", "lo hi parts")

_QUERY_STARTS = {"SELECT", "WITH", "VALUES"}
# Words that end a FROM list at its own depth.
_FROM_LIST_ENDS = {"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "FETCH", "WINDOW", "UNION", "EXCEPT",
                   "INTERSECT"}
# What may follow FROM or JOIN as a call: the service's relation forms.
_RELATION_CALLS = {"UNNEST", "LATERAL", "TABLE"}
# Words followed by "(" that call no function.
_NOT_CALLS = expressions.CLAUSE_WORDS | {
    "CAST", "TRY_CAST", "EXTRACT", "POSITION", "EXISTS", "ROW", "UNNEST", "LATERAL", "TABLE", "NOT", "CASE",
    "VALUES", "FILTER", "WITHIN", "ANY", "SOME", "CUBE", "ROLLUP", "SETS", "BERNOULLI", "SYSTEM", "CURRENT_DATE",
    "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIME", "LOCALTIMESTAMP"}
# Marks that start a parameter of SQLite's and no token of the service's.
_FOREIGN_MARKS = {":", "$", "@"}


def _is_name(token):
    return token is not None and token.kind in ("word", "qid", "bid")


def _is_word(token, *words):
    return token is not None and token.kind == "word" and token.text.upper() in words


def _punct(token, text):
    return token is not None and token.kind == "punct" and token.text == text


def _chain_end(sig, i):
    """The index after the dotted name that starts at i."""
    j = i + 1
    while j + 1 < len(sig) and _punct(sig[j], ".") and _is_name(sig[j + 1]):
        j += 2
    return j


def foreign_marker(sig):
    """The token at which a parameter form that SQLite takes and the service
    does not begins (":name", "@name", "$1", the number of "?1"), or None. A
    quoted text or name is one token, so what it holds is never a marker."""
    for k, token in enumerate(sig):
        if token.kind == "punct" and token.text in _FOREIGN_MARKS:
            return token
        if token.kind == "marker" and k + 1 < len(sig) and sig[k + 1].kind == "num" \
                and sig[k + 1].pos == token.pos + 1:
            return sig[k + 1]
    return None


def _closing(sig, i):
    depth = 0
    for j in range(i, len(sig)):
        if _punct(sig[j], "("):
            depth += 1
        elif _punct(sig[j], ")"):
            depth -= 1
            if depth == 0:
                return j
    return None


def cte_names(sig):
    """The lower-case names that the statement's common table expressions
    define (name [(columns)] AS ( query ))."""
    names = set()
    for i in range(1, len(sig) - 2):
        if not (_is_word(sig[i], "AS") and _punct(sig[i + 1], "(") and _is_word(sig[i + 2], *_QUERY_STARTS)):
            continue
        before = i - 1
        if _punct(sig[before], ")"):
            depth = 0
            for k in range(before, -1, -1):
                depth += 1 if _punct(sig[k], ")") else -1 if _punct(sig[k], "(") else 0
                if depth == 0:
                    before = k - 1
                    break
        if before >= 0 and _is_name(sig[before]):
            names.add(resulttypes.unquote(sig[before]).lower())
    return names


class Names:
    """The tables a statement reads or fills and the functions it calls."""

    def __init__(self, sig):
        self.tables = []            # TableName of each FROM item, join and INSERT target
        self.derived = []           # index of the "(" of each derived table
        self.relation_calls = []    # index of the "(" of a name called where a table stands
        self.calls = []             # index of each function name called
        self._read(sig)

    def _read(self, sig):
        depth, selects, lists = 0, set(), set()
        expect = False
        tabled = set()
        for i, token in enumerate(sig):
            if expect:
                expect = False
                if _punct(token, "(") and i + 1 < len(sig):
                    if _is_word(sig[i + 1], *_QUERY_STARTS):
                        self.derived.append(i)
                    else:
                        # A join in parentheses ({oj ...} becomes one): its
                        # first item is a table too.
                        expect = True
                elif _is_name(token):
                    end = _chain_end(sig, i)
                    if _punct(sig[end] if end < len(sig) else None, "(") and not (
                            end == i + 1 and _is_word(token, *_RELATION_CALLS)):
                        # INSERT INTO t (columns) names columns; elsewhere
                        # the service takes no call for a table.
                        if not _is_word(sig[i - 1], "INTO"):
                            self.relation_calls.append(end)
                    if not _is_word(token, *_RELATION_CALLS) or end > i + 1:
                        self.tables.append(TableName(i, end, [resulttypes.unquote(sig[k]) for k in range(i, end, 2)]))
                    tabled.update(range(i, end))
            if token.kind == "punct":
                if token.text == "(":
                    depth += 1
                elif token.text == ")":
                    selects.discard(depth)
                    lists.discard(depth)
                    depth -= 1
                elif token.text == "," and depth in lists:
                    expect = True
                continue
            if token.kind != "word":
                continue
            upper = token.text.upper()
            if upper == "SELECT":
                selects.add(depth)
                lists.discard(depth)
            elif upper == "FROM" and depth in selects and not _is_word(sig[i - 1], "DISTINCT"):
                lists.add(depth)
                expect = True
            elif upper == "JOIN" or (upper == "INTO" and i > 0 and _is_word(sig[i - 1], "INSERT")):
                expect = True
            elif upper in _FROM_LIST_ENDS:
                lists.discard(depth)
        self._read_calls(sig, tabled)

    def _read_calls(self, sig, tabled):
        skipped = set()
        for i, token in enumerate(sig[:-1]):
            if i in skipped or i in tabled or not _is_name(token) or not _punct(sig[i + 1], "("):
                continue
            # A quoted name called is a function's name too ("lower"(x)), never a keyword.
            upper = token.text.upper() if token.kind == "word" else ""
            close = _closing(sig, i + 1)
            if upper in ("CAST", "TRY_CAST") and close is not None:
                # The type after AS is no call: varchar(10), array(varchar(3)).
                depth = 0
                for k in range(i + 2, close):
                    depth += 1 if _punct(sig[k], "(") else -1 if _punct(sig[k], ")") else 0
                    if depth == 0 and _is_word(sig[k], "AS"):
                        skipped.update(range(k + 1, close))
                        break
                continue
            before = sig[i - 1] if i > 0 else None
            if upper in _NOT_CALLS or _punct(before, ".") or _punct(before, ")") or _is_word(before, "AS") or (
                    _is_name(before) and not _is_word(before, *expressions.CLAUSE_WORDS | _NOT_CALLS)):
                # A keyword, a field, or an alias with its columns (after
                # AS, a table or a derived table).
                continue
            if close is not None and close + 2 < len(sig) and _is_word(sig[close + 1], "AS") \
                    and _punct(sig[close + 2], "("):
                # name (columns) AS ( query ): a common table expression.
                continue
            self.calls.append(i)


def chains(sig, fewest=2):
    """(index of the first token, index after it, lower-case parts) of every
    dotted name of at least fewest parts, in the statement's order."""
    out, i = [], 0
    while i < len(sig):
        if _is_name(sig[i]) and not _punct(sig[i - 1] if i > 0 else None, "."):
            end = _chain_end(sig, i)
            if end >= i + 2 * fewest - 1:
                out.append((i, end, [resulttypes.unquote(sig[k]).lower() for k in range(i, end, 2)]))
            i = end
        else:
            i += 1
    return out
