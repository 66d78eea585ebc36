"""Which FROM item each column a statement names is read from, as the
service resolves names in a query's scopes: a qualified name (b.k) is the
column of the item its qualifier names (an alias, or the table's name of one
to three parts where it has none), an unqualified one the column of the one
item of the innermost query that has it (an outer query's, for a correlated
sub-query), and a derived table's or common table expression's column has
the type its query gives it. The emulator types result columns and checks
operands before SQLite runs: a name that two tables declare with different
types must take the type of its own table, whatever the FROM order.
"""
from . import clauses, expressions, resulttypes
from .names import Names, _closing, _is_name, _is_word, _punct

_SET_OPERATORS = {"UNION", "EXCEPT", "INTERSECT"}
_QUERY_STARTS = {"SELECT", "WITH", "VALUES"}
# Words after a FROM item that are no alias of it.
_NO_ALIAS = expressions.CLAUSE_WORDS | {"TABLESAMPLE", "NATURAL", "CROSS", "LATERAL", "FOR"}


def _name(token):
    return resulttypes.unquote(token).lower()


def _name_list(sig, i):
    """The lower-case names of "(a, b)" at i and the index after it; (None, i) without one."""
    if not _punct(sig[i] if i < len(sig) else None, "("):
        return None, i
    close = _closing(sig, i)
    if close is None:
        return None, i
    return [_name(t) for t in sig[i + 1:close] if _is_name(t)], close + 1


def _alias(sig, i):
    """The alias of the FROM item that ends before i, and the names of its
    columns when it gives them: (alias or None, names or None)."""
    if _is_word(sig[i] if i < len(sig) else None, "AS"):
        i += 1
    token = sig[i] if i < len(sig) else None
    if not _is_name(token) or (token.kind == "word" and token.text.upper() in _NO_ALIAS):
        return None, None
    return _name(token), _name_list(sig, i + 1)[0]


def _cte_definitions(sig):
    """(index of the "(" of its query, name, column names or None) of each
    common table expression: WITH name [(columns)] AS ( query ), ..."""
    out = []
    for i in range(1, len(sig) - 2):
        if not (_is_word(sig[i], "AS") and _punct(sig[i + 1], "(") and _is_word(sig[i + 2], *_QUERY_STARTS)):
            continue
        before, columns = i - 1, None
        if _punct(sig[before], ")"):
            opening = next((k for k in range(before - 1, -1, -1) if _punct(sig[k], "(")), None)
            if opening is None:
                continue
            columns = _name_list(sig, opening)[0]
            before = opening - 1
        if before >= 1 and _is_name(sig[before]) and (_is_word(sig[before - 1], "WITH", "RECURSIVE")
                                                      or _punct(sig[before - 1], ",")):
            out.append((i + 1, _name(sig[before]), columns))
    return out


_JOIN_KINDS = {"LEFT", "RIGHT", "FULL", "INNER", "OUTER", "CROSS", "NATURAL"}


def _quoted(name):
    return '"' + name.replace('"', '""') + '"'


class _Item:
    """One FROM item: a table, a common table expression or a derived table."""

    def __init__(self, at, qualifiers, columns):
        self.at = at                    # index of its first token
        self.qualifiers = qualifiers    # the name lists a qualified column may name it by
        self.columns = columns          # callable: [(name, type)], or None where not known

    def relation(self):
        """[(name, type, SQLite's text of it)] of its columns, or None where
        they are not known or SQLite cannot name it."""
        columns = self.columns()
        if columns is None or not self.qualifiers or any(name is None for name, _ in columns):
            return None
        qualifier = _quoted(self.qualifiers[-1][-1])
        return [(name, vtype, qualifier + "." + _quoted(name)) for name, vtype in columns]

    def answers(self, qualifier):
        return qualifier in self.qualifiers


class Scopes:
    """The FROM items of each query of a statement, and the type of each
    column name read through them."""

    def __init__(self, sig, table_columns, declared):
        """table_columns: parts of a table's name -> (its full name of three
        lower-case parts, [(column, type)]), or None where there is none."""
        self.sig = sig
        self.declared = declared
        self.index = {t.pos: k for k, t in enumerate(sig)}
        self.spans = self._spans()
        self.items = {}
        self.known = {}
        self.computing = set()
        self.joined = {}
        # (USING column, its left side's column or None, its right side's) of each join read
        self.using_sides = []
        self._layout = None
        names = Names(sig)
        ctes = _cte_definitions(sig)
        for table in names.tables:
            if table.lo > 0 and _is_word(sig[table.lo - 1], "INTO"):
                continue
            self._add(table.lo, self._table_item(table, table_columns, ctes))
        for opening in names.derived:
            close = _closing(sig, opening)
            if close is not None:
                alias, renamed = _alias(sig, close + 1)
                self._add(opening, _Item(opening, [[alias]] if alias else [],
                                         self._query_columns(opening, close, renamed)))

    def _spans(self):
        """(index of SELECT, index after its query) of every SELECT: a query
        ends at the ")" around it or at a set operator beside it."""
        depths, depth = [], 0
        for token in self.sig:
            if _punct(token, ")"):
                depth -= 1
            depths.append(depth)
            if _punct(token, "("):
                depth += 1
        spans = []
        for start, token in enumerate(self.sig):
            if not _is_word(token, "SELECT"):
                continue
            end = start + 1
            while end < len(self.sig) and depths[end] >= depths[start] and not (
                    depths[end] == depths[start] and _is_word(self.sig[end], *_SET_OPERATORS)):
                end += 1
            spans.append((start, end))
        return spans

    def _scope(self, at):
        """The start of the innermost query holding index at, or None."""
        inner = None
        for start, end in self.spans:
            if start <= at < end and (inner is None or start > inner):
                inner = start
        return inner

    def _enclosing(self, at):
        """The starts of the queries holding index at, the innermost first."""
        return sorted((start for start, end in self.spans if start <= at < end), reverse=True)

    def _add(self, at, item):
        scope = self._scope(at)
        if scope is not None:
            self.items.setdefault(scope, []).append(item)

    def _table_item(self, table, table_columns, ctes):
        parts = [p.lower() for p in table.parts]
        alias, renamed = _alias(self.sig, table.hi)
        if len(parts) == 1:
            defined = [d for d in ctes if d[1] == parts[0] and d[0] < table.lo]
            if defined:
                opening, name, columns = defined[-1]
                close = _closing(self.sig, opening)
                if close is not None:
                    return _Item(table.lo, [[alias]] if alias else [[name]],
                                 self._query_columns(opening, close, renamed or columns))
        found = table_columns(parts)
        full, columns = found if found is not None else (parts, None)
        qualifiers = [[alias]] if alias else [full[k:] for k in range(len(full))]
        if columns is not None and renamed:
            columns = [(n, t) for n, (_, t) in zip(renamed, columns)]
        return _Item(table.lo, qualifiers, (lambda: columns))

    def _query_columns(self, opening, close, renamed):
        """The columns of the query in parentheses at opening, computed once."""

        def columns():
            if opening in self.known:
                return self.known[opening]
            if opening in self.computing:
                # A recursive definition reads itself: no type is known.
                return None
            self.computing.add(opening)
            try:
                found = expressions.query_columns(self.sig[opening + 1:close], self.declared)
            finally:
                self.computing.discard(opening)
            if found is not None and renamed:
                found = [(renamed[k] if k < len(renamed) else n, t) for k, (n, t) in enumerate(found)]
            self.known[opening] = found
            return found

        return columns

    def column_type(self, tokens):
        """(found, type) of the column named by the tokens of a dotted name:
        found is False where no FROM item of its queries names it (a field,
        a label of the select list), and the type None where it is not
        known (the item's columns are not, or two items have the name)."""
        at = self.index.get(tokens[0].pos)
        if at is None:
            return False, None
        parts = [_name(t) for t in tokens[::2]]
        column = parts[-1]
        for scope in self._enclosing(at):
            items = self.items.get(scope, [])
            if len(parts) > 1:
                named = [item for item in items if item.answers(parts[:-1])]
                if named:
                    return True, self._type_in(named[0], column)
                continue
            having, unknown = [], False
            for item in items:
                columns = item.columns()
                if columns is None:
                    unknown = True
                elif any(name == column for name, _ in columns):
                    having.append(item)
            if len(having) == 1:
                return True, self._type_in(having[0], column)
            if having or unknown:
                return True, None
        return False, None

    @staticmethod
    def _type_in(item, column):
        columns = item.columns()
        return next((t for n, t in columns or () if n == column), None)

    def star(self, token, qualifier=None):
        """(name, type) of each column a * (qualifier.* with the qualifier's
        lower-case parts) at the token stands for, in FROM order; None where
        not known."""
        at = self.index.get(token.pos)
        scope = self._scope(at) if at is not None else None
        if qualifier is None and scope is not None:
            joined = self.using_star(scope)
            if joined is not None:
                return [(name, vtype) for name, vtype, _ in joined]
        items = sorted(self.items.get(scope, []), key=lambda item: item.at)
        if qualifier is not None:
            items = [item for item in items if item.answers(qualifier)][:1]
        if not items:
            return None
        out = []
        for item in items:
            columns = item.columns()
            if columns is None:
                return None
            out.extend(columns)
        return out

    # -- a * over joins USING columns ---------------------------------------

    @property
    def layout(self):
        if self._layout is None:
            self._layout = clauses.Layout(self.sig)
        return self._layout

    def using_star(self, scope):
        """(name, type, SQLite's text) of each column that a * of the query
        at SELECT index scope stands for where its FROM clause joins by
        USING: the USING columns once, first, then each side's other columns,
        each of its own table (SQLite lists the left table's columns where
        they stand and types nothing). None where there is no USING join or
        a column is not known."""
        if scope in self.joined:
            return self.joined[scope]
        self.joined[scope] = None
        end = next(e for s, e in self.spans if s == scope)
        if not any(_is_word(self.sig[k], "USING") for k in range(scope, end)):
            return None
        layout = self.layout
        start = next((k for k in layout.own(scope + 1, end) if _is_word(self.sig[k], "FROM")), None)
        if start is None or not any(_is_word(self.sig[k], "USING") for k in layout.own(start, end)):
            return None
        items = {item.at: item for item in self.items.get(scope, [])}
        self.joined[scope] = self._join_list(start + 1, end, items)
        return self.joined[scope]

    def star_text(self, token):
        """SQLite's text of the select item * at the token where its query
        joins by USING, or None."""
        at = self.index.get(token.pos)
        scope = self._scope(at) if at is not None else None
        joined = self.using_star(scope) if scope is not None else None
        if joined is None:
            return None
        return ", ".join(sql if sql.endswith("." + _quoted(name)) else "%s AS %s" % (sql, _quoted(name))
                         for name, _, sql in joined)

    def _join_list(self, i, end, items):
        """The columns of the FROM list [i, end): its relations side by side, or None."""
        sig, layout, out = self.sig, self.layout, []
        left, right, kind = None, None, None
        while i < end:
            token = sig[i]
            if _is_word(token, *clauses.FROM_ENDS - {"ON", "USING"}) or _punct(token, ")") or _punct(token, ";"):
                break
            if _punct(token, ","):
                if left is None:
                    return None
                out += left + (right or [])
                left, right, kind = None, None, None
                i += 1
            elif _is_word(token, *_JOIN_KINDS) or _is_word(token, "JOIN"):
                if right is not None:
                    left, right, kind = left + right, None, None
                if _is_word(token, "LEFT", "RIGHT", "FULL"):
                    kind = token.text.upper()
                i += 1
            elif _is_word(token, "ON"):
                if left is None or right is None:
                    return None
                left, right, kind = left + right, None, None
                i = layout.skip_criteria(i + 1, end)
            elif _is_word(token, "USING"):
                names, after = _name_list(sig, i + 1)
                if names is None or left is None or right is None:
                    return None
                left, right, kind = self._using(left, right, names, kind), None, None
                i = after
            else:
                if _punct(token, "(") and not layout.opens_query(i):
                    close = layout.close[i]
                    found = self._join_list(i + 1, close, items)
                    i = close + 1
                elif i in items:
                    found = items[i].relation()
                    i = layout.relation_at(i, end, [])
                else:
                    return None
                if found is None:
                    return None
                if left is None:
                    left = found
                else:
                    right = found
        if left is None:
            return None
        return out + left + (right or [])

    def _using(self, left, right, names, kind):
        """left JOIN right USING (names): each name once, of the side that
        keeps it (both sides' first where FULL), then each side's others."""
        joined = []
        for name in names:
            a = next((c for c in left if c[0] == name), None)
            b = next((c for c in right if c[0] == name), None)
            self.using_sides.append((name, a, b))
            if a is None or b is None:
                return left + right
            vtype = expressions.common_type(a[1], b[1]) or a[1]
            sql = b[2] if kind == "RIGHT" else "coalesce(%s, %s)" % (a[2], b[2]) if kind == "FULL" else a[2]
            joined.append((name, vtype, sql))
        others = lambda side: [c for c in side if c[0] not in names]
        return joined + others(left) + others(right)
