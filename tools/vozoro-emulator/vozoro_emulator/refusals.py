"""What the service refuses and SQLite would run or word otherwise, found
before SQLite sees the statement: its grammar (SQLite's operators and clauses
GLOB, COLLATE, IS 1, IN (), ON CONFLICT, RETURNING, DEFAULT VALUES, LIMIT 1
OFFSET 1, a LIMIT of no number) and its rules (a CAST to a type it lacks, a
NATURAL JOIN, a relation named twice, an aggregate nested or in WHERE, a
window function without OVER, a GROUP BY or ORDER BY position beyond the
select list, set operations over different numbers of columns, a sub-query of
many columns where one value stands, a column outside the aggregates of an
aggregating query), each with the service's words and the position of the
fault.
"""
import re

from . import clauses, expressions, resulttypes
from .clauses import is_name, punct, word

# SQLite's operators and clause words, which the service reads as names.
_SQLITE_WORDS = {"GLOB", "REGEXP", "MATCH", "COLLATE", "ISNULL", "NOTNULL", "RETURNING"}
# What a name that stands as an alias may be followed by.
_AFTER_ALIAS = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "FETCH", "UNION", "EXCEPT",
                "INTERSECT", "WINDOW", "ON", "USING", "TABLESAMPLE"} | clauses.JOIN_WORDS
_AFTER_IS = {"NOT", "NULL", "DISTINCT", "TRUE", "FALSE", "UNKNOWN"}
# The types a CAST may name (their first word, or words).
_CAST_BASES = {"boolean", "tinyint", "smallint", "integer", "int", "bigint", "real", "float", "double",
               "double precision", "decimal", "varchar", "char", "string", "varbinary", "binary", "date", "time",
               "timestamp", "time with time zone", "timestamp with time zone", "json", "array", "map", "row",
               "uuid", "ipaddress", "interval"}
AGGREGATES = frozenset("""
approx_distinct approx_most_frequent approx_percentile approx_set arbitrary any_value array_agg avg bitwise_and_agg
bitwise_or_agg bool_and bool_or checksum corr count count_if covar_pop covar_samp every geometric_mean histogram
kurtosis listagg map_agg map_union max max_by min min_by multimap_agg reduce_agg regr_intercept regr_slope skewness
stddev stddev_pop stddev_samp sum var_pop var_samp variance
""".upper().split())
WINDOW_FUNCTIONS = frozenset("""
cume_dist dense_rank first_value lag last_value lead nth_value ntile percent_rank rank row_number
""".upper().split())


def _shown(token):
    return "<EOF>" if token is None else token.text


def syntax_fault(sig):
    """(index, reason) of the first token the service's grammar refuses,
    len(sig) for the statement's end; None where it takes them all."""
    layout = clauses.Layout(sig)
    found = []
    try:
        layout.tails()
    except clauses.SyntaxFault as fault:
        found.append(fault.at)
    for k, token in enumerate(sig):
        at = _sqlite_form(layout, k)
        if at is not None:
            found.append(at)
    rows = layout.insert_rows()
    if rows is not None and not (layout.word(rows, *clauses.QUERY_STARTS, "TABLE") or layout.punct(rows, "(")):
        found.append(rows)
    found += _join_faults(layout) + _misplaced(layout) + _with_bodies(layout)
    if not found:
        return None
    at = min(found)
    return at, "mismatched input '%s'" % _shown(layout.at(at))


# Words of no value that stand where a relation must.
_NOT_RELATIONS = clauses.FROM_ENDS | {"SELECT", "FROM", "JOIN", "CROSS", "NATURAL", "LEFT", "RIGHT", "FULL",
                                      "INNER", "OUTER"}
# Values written as words that take no brackets; and those that take a precision in them.
_BARE_VALUES = {"CURRENT_USER", "CURRENT_DATE", "CURRENT_CATALOG", "CURRENT_SCHEMA", "CURRENT_PATH"}
_PRECISION_VALUES = {"CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIME", "LOCALTIMESTAMP"}


def _join_faults(layout):
    """The index the service's grammar stops at in each join that lacks its
    relation, or its ON or USING (a CROSS join takes none)."""
    found = []
    sig = layout.sig
    for k, token in enumerate(sig):
        if not word(token, "JOIN") or layout.clause[k] != "from":
            continue
        end = layout.end_of(k)
        if k + 1 >= end or word(sig[k + 1], *_NOT_RELATIONS):
            found.append(k + 1)
            continue
        after = layout.relation_at(k + 1, end, [])
        kinds = [t.text.upper() for t in sig[max(k - 3, 0):k] if word(t, "CROSS", "NATURAL")]
        criteria = layout.word(after, "ON", "USING")
        if kinds and kinds[-1] == "CROSS" and criteria:
            found.append(after)
        elif not kinds and not criteria:
            found.append(after)
    return found


def _with_bodies(layout):
    """The index of the first token of what follows a WITH's common table
    expressions where that is no query: the service's grammar takes a WITH
    ahead of a query only (not of DELETE, UPDATE, INSERT, MERGE or DDL,
    which SQLite would run)."""
    found = []
    for body in layout.with_bodies():
        while layout.punct(body, "("):
            body += 1
        if not layout.word(body, "SELECT", "VALUES", "TABLE"):
            found.append(body)
    return found


def _misplaced(layout):
    """Indices of tokens the grammar takes nowhere they stand: a second OVER
    after a window, brackets after current_user, a statement after the first."""
    found = []
    sig = layout.sig
    openers = {close: lo for lo, close in layout.close.items()}
    for k, token in enumerate(sig):
        if word(token, "OVER") and punct(layout.at(k - 1), ")") and layout.word(openers.get(k - 1, 0) - 1, "OVER"):
            found.append(k)
        elif word(token, *_BARE_VALUES) and layout.punct(k + 1, "(") and not layout.punct(k - 1, "."):
            found.append(k + 1)
        elif word(token, *_PRECISION_VALUES) and layout.punct(k + 1, "(") and not (
                layout.at(k + 2) is not None and layout.at(k + 2).kind == "num"):
            found.append(k + 2)
        elif punct(token, ";") and k + 1 < len(sig):
            found.append(k)
    return found


def _sqlite_form(layout, k):
    """The index the service's grammar stops at where a form of SQLite's
    stands at k, or None."""
    token, before, after = layout.at(k), layout.at(k - 1), layout.at(k + 1)
    if word(token, *_SQLITE_WORDS) and word(before, "NOT") and clauses.ends_value(layout.at(k - 2)):
        return k
    if word(token, *_SQLITE_WORDS) and clauses.ends_value(before):
        if layout.clause[k] in ("select", "from") and not (word(after, *_AFTER_ALIAS) or punct(after, ",")
                                                           or punct(after, ")") or after is None):
            # The service reads the word as an alias: the token after it is the fault.
            return k + 1
        return None if layout.clause[k] in ("select", "from") else k
    if word(token, "IS"):
        nxt = k + 2 if word(after, "NOT") else k + 1
        return None if word(layout.at(nxt), *_AFTER_IS - {"NOT"}) else nxt
    if word(token, "IN") and punct(after, "(") and punct(layout.at(k + 2), ")"):
        return k + 2
    if word(token, "ON") and word(after, "CONFLICT"):
        return k
    if punct(token, "=") and punct(before, "=") and before.pos + 1 == token.pos:
        return k
    if word(token, "NATURAL"):
        end = next((j for j in layout.own(k, layout.end_of(k)) if word(layout.at(j), "JOIN")), None)
        if end is not None:
            relations = []
            layout.relation_at(end + 1, layout.end_of(k), relations)
            last = relations[-1] if relations else None
            stop = (last.columns[1] + 1 if last.columns else last.alias + 1 if last.alias is not None
                    else last.primary_end) if last else end + 1
            if layout.word(stop, "ON", "USING"):
                return stop
    return None


def semantic_fault(sig, declared):
    """(error name, index, reason) of the first rule of the service's that
    the statement breaks; None where it keeps them all."""
    layout = clauses.Layout(sig)
    for check in (_natural_join, _named_twice, _fetch_with_ties, _using_columns, _calls, _window_frames,
                  _subquery_columns, _positions, _field_counts, _not_aggregated):
        found = check(layout, declared)
        if found is not None:
            return found
    return None


def _natural_join(layout, declared):
    """The service joins no relations by their common names: at the join's
    first relation."""
    for k, token in enumerate(layout.sig):
        if word(token, "NATURAL") and layout.clause[k] == "from":
            group = layout.group[k]
            start = max(j for j in layout.own(group + 1, k) if layout.word(j, "FROM") or layout.punct(j, ","))
            return "NOT_SUPPORTED", start + 1, "Natural join not supported"
    return None


def _frame_bound(layout, i):
    """(kind, index after) of a window frame's bound at i: UNBOUNDED PRECEDING,
    PRECEDING, CURRENT ROW, FOLLOWING or UNBOUNDED FOLLOWING; (None, i) for none."""
    if layout.word(i, "CURRENT") and layout.word(i + 1, "ROW"):
        return "CURRENT ROW", i + 2
    unbounded = layout.word(i, "UNBOUNDED")
    j = next((j for j in layout.own(i, layout.end_of(i)) if layout.word(j, "PRECEDING", "FOLLOWING")
              or layout.word(j, "AND")), None)
    if j is None or layout.word(j, "AND"):
        return None, i
    return ("UNBOUNDED " if unbounded else "") + layout.sig[j].text.upper(), j + 1


# The frames the service refuses: (start, end) -> its words.
_REFUSED_FRAMES = {("FOLLOWING", "PRECEDING"): "Window frame starting from FOLLOWING cannot end with PRECEDING",
                   ("FOLLOWING", "CURRENT ROW"): "Window frame starting from FOLLOWING cannot end with CURRENT ROW",
                   ("CURRENT ROW", "PRECEDING"): "Window frame starting from CURRENT ROW cannot end with PRECEDING"}


def _window_frames(layout, declared):
    """A window frame that ends before it starts, or starts after every row."""
    for k, token in enumerate(layout.sig):
        if not (word(token, "ROWS", "RANGE", "GROUPS") and layout.clause[k] is not None):
            continue
        between = layout.word(k + 1, "BETWEEN")
        start, after = _frame_bound(layout, k + 2 if between else k + 1)
        end = None
        if between and start is not None and layout.word(after, "AND"):
            end, _ = _frame_bound(layout, after + 1)
        if start == "UNBOUNDED FOLLOWING":
            return "INVALID_WINDOW_FRAME", k, "Window frame start cannot be UNBOUNDED FOLLOWING"
        if end == "UNBOUNDED PRECEDING":
            return "INVALID_WINDOW_FRAME", k, "Window frame end cannot be UNBOUNDED PRECEDING"
        if (start, end) in _REFUSED_FRAMES:
            return "INVALID_WINDOW_FRAME", k, _REFUSED_FRAMES[(start, end)]
    return None


def _named_twice(layout, declared):
    """A relation whose name (its alias, or its table's name) another
    relation of the same FROM clause has."""
    for relations in layout.from_clauses():
        seen = set()
        for relation in relations:
            at = relation.alias if relation.alias is not None else (
                relation.primary_end - 1 if relation.kind == "table" else None)
            if at is None:
                continue
            name = resulttypes.unquote(layout.sig[at]).lower()
            if name in seen:
                return "DUPLICATE_RANGE_VARIABLE", at, "Relation alias '%s' specified more than once" % name
            seen.add(name)
    return None


def _subquery_columns(layout, declared):
    """A sub-query of more than one column where one value stands: a scalar
    sub-query, or one of IN, ANY, SOME or ALL but for a row of as many values."""
    sig = layout.sig
    openers = {close: lo for lo, close in layout.close.items()}
    for k in range(len(sig)):
        kind = layout.value_query(k)
        if kind not in ("scalar", "compared"):
            continue
        count = _column_count(sig[k + 1:layout.close[k]], declared)
        if count is None or count < 2:
            continue
        compared = None
        if kind == "compared":
            compared = k - 2 if layout.word(k - 1, "IN") else k - 3
            compared -= 1 if layout.word(compared, "NOT") else 0
        row = openers.get(compared)
        if row is not None and not layout.opens_query(row) and count == 1 + sum(
                1 for j in layout.own(row + 1, compared) if punct(sig[j], ",")):
            continue
        return ("NOT_SUPPORTED", k, "Multiple columns returned by subquery are not yet supported. Found %d" % count)
    return None


def _using_columns(layout, declared):
    """A USING column one side of its join lacks, or whose two sides' types
    compare by no rule (an integer and a date), at its name in the list.
    Left be where a side's columns are not all known."""
    scopes = getattr(declared, "scopes", None)
    sig = layout.sig
    if scopes is None or not any(word(token, "USING") for token in sig):
        return None
    for k, token in enumerate(sig):
        if not word(token, "SELECT"):
            continue
        del scopes.using_sides[:]
        scopes.joined.pop(k, None)
        scopes.using_star(k)
        for name, left, right in scopes.using_sides:
            at = next((j for j in range(k, len(sig)) if word(sig[j], "USING") and layout.punct(j + 1, "(")
                       and any(is_name(sig[m]) and resulttypes.unquote(sig[m]).lower() == name
                               for m in range(j + 2, layout.close[j + 1]))), None)
            if at is None:
                continue
            at = next(m for m in range(at + 2, layout.close[at + 1])
                      if is_name(sig[m]) and resulttypes.unquote(sig[m]).lower() == name)
            for side, column in (("left", left), ("right", right)):
                if column is None:
                    return ("COLUMN_NOT_FOUND", at, "Column '%s' is missing from %s side of join" % (name, side))
            if expressions.common_type(left[1], right[1]) is None and left[1] and right[1] and \
                    expressions.store_class(left[1]) != expressions.store_class(right[1]):
                return ("TYPE_MISMATCH", at, "Cannot apply operator: %s = %s" % (left[1], right[1]))
    return None


def _fetch_with_ties(layout, declared):
    for tail in layout.tails():
        if tail.ties is not None:
            return ("NOT_SUPPORTED", tail.ties, "FETCH FIRST ... WITH TIES is not computed by the emulator")
    return None


_WINDOW_OPENING = re.compile(r" OVER\(", re.I)


def _call_text(layout, node):
    text = " ".join(t.text for t in layout.sig[node.lo:node.hi])
    for opening, closing in (("( ", "("), (" )", ")"), (" ,", ","), (" (", "(")):
        text = text.replace(opening, closing)
    text = _WINDOW_OPENING.sub(" OVER (", text)
    return node.op.lower() + text[len(layout.sig[node.lo].text):]


def _calls(layout, declared):
    """Aggregates nested in aggregates or standing in WHERE or GROUP BY,
    window functions without OVER and CASTs to a type the service lacks."""
    found = []

    def visit(node):
        if found:
            return
        if node.kind == "call" and node.op in WINDOW_FUNCTIONS and not node.extra["windowed"]:
            found.append(("MISSING_OVER", node.lo, "Window function %s requires an OVER clause" % node.op.lower()))
        elif node.kind == "call" and node.op in AGGREGATES and not node.extra["windowed"]:
            inner = [call for kid in node.kids for call in aggregates_in(kid) if not call.extra["windowed"]]
            if inner:
                found.append(("NESTED_AGGREGATION", node.lo, "Cannot nest aggregations inside aggregation '%s': [%s]"
                              % (node.op.lower(), ", ".join(_call_text(layout, call) for call in inner))))
        elif node.kind == "call" and _refused_arguments(node):
            found.append(("FUNCTION_NOT_FOUND", node.lo, "Unexpected parameters (%s) for function %s" % (
                ", ".join(expressions.shown_type(kid) for kid in node.kids), node.op.lower())))
        elif node.kind == "cast" or (node.kind == "other" and layout.word(node.lo, "CAST", "TRY_CAST")):
            unknown = _unknown_type(layout, node)
            if unknown is not None:
                found.append(("TYPE_NOT_FOUND", node.lo, "Unknown type: %s" % unknown))

    expressions.walk(layout.sig, declared, visit)
    clause_fault = _aggregate_in_clause(layout, declared)
    if clause_fault is not None and (not found or clause_fault[1] < found[0][1]):
        return clause_fault
    return found[0] if found else None


# Functions of numbers only, and of a text first.
_OF_NUMBERS = {"ABS", "SQRT", "CBRT", "LN", "LOG2", "LOG10", "EXP", "SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN",
               "SINH", "COSH", "TANH", "CEIL", "CEILING", "FLOOR", "ROUND", "TRUNCATE", "SIGN", "DEGREES", "RADIANS",
               "POWER", "POW", "MOD"}
_OF_TEXT = {"LOWER", "UPPER", "TRIM", "LTRIM", "RTRIM", "REPLACE", "STRPOS", "SUBSTR", "SUBSTRING", "LPAD", "RPAD",
            "SPLIT", "SPLIT_PART", "STARTS_WITH", "LENGTH"}


def _refused_arguments(node):
    """Whether a call's arguments are of kinds its function never takes (abs('x'), lower(1))."""
    if node.op == "LOG":
        # The service's log takes a base and a value; ln and log10 take one.
        return len(node.kids) != 2
    if node.op == "RANDOM":
        # Its bound is a whole number.
        return any(not expressions.is_integer(kid.vtype) and kid.vtype is not None
                   and kid.vtype != expressions.UNKNOWN for kid in node.kids)
    if node.op in ("LAG", "LEAD") and len(node.kids) == 3:
        # The default takes the value's type: a text is no default of a number.
        value, default = (expressions.store_class(node.kids[k].vtype) for k in (0, 2))
        return None not in (value, default) and value != default
    if node.op in _OF_NUMBERS:
        return any(expressions.store_class(kid.vtype) not in (None, "number") for kid in node.kids)
    if node.op in _OF_TEXT and node.kids:
        return expressions.store_class(node.kids[0].vtype) in ("number", "boolean", "datetime", "time")
    return False


def _aggregate_in_clause(layout, declared):
    sig = layout.sig
    for k, token in enumerate(sig):
        if not (word(token, "WHERE") or (word(token, "GROUP") and layout.word(k + 1, "BY"))):
            continue
        what = "WHERE clause" if word(token, "WHERE") else "GROUP BY clause"
        i = k + 1 if word(token, "WHERE") else k + 2
        while True:
            node, nxt = expressions.parse_at(sig, declared, i)
            if node is None:
                break
            calls = aggregates_in(node)
            if calls:
                return ("EXPRESSION_NOT_SCALAR", expressions.location(node),
                        "%s cannot contain aggregations, window functions or grouping operations: [%s]"
                        % (what, ", ".join(_call_text(layout, call) for call in calls)))
            if what == "WHERE clause" or not punct(layout.at(nxt), ","):
                break
            i = nxt + 1
    return None


def _unknown_type(layout, node):
    """The type a CAST names that the service does not have, or None."""
    close = layout.close.get(node.lo + 1)
    if close is None:
        return None
    depth, at = 0, None
    for k in range(node.lo + 2, close):
        depth += 1 if punct(layout.at(k), "(") else -1 if punct(layout.at(k), ")") else 0
        if depth == 0 and layout.word(k, "AS"):
            at = k
    if at is None or at + 1 >= close:
        return None
    words = []
    for token in layout.sig[at + 1:close]:
        if token.kind == "punct" and token.text in "(<":
            break
        words.append(token.text.lower())
    base = " ".join(words)
    if base in _CAST_BASES or (words and words[0] == "interval") or (
            words and words[0] in ("time", "timestamp") and base.endswith("with time zone")):
        return None
    return "".join(t.text if t.kind != "word" or k == 0 else " " + t.text
                   for k, t in enumerate(layout.sig[at + 1:close])).lower()


def _position(layout, lo, hi):
    """(index, value) of a GROUP BY or ORDER BY item [lo, hi) that is a
    position: a whole number, negative or not, in brackets or not, as the
    service's grammar reads a number (-1 is one, not a negation); None for
    any other item."""
    sig = layout.sig
    while hi - lo >= 2 and punct(sig[lo], "(") and layout.close.get(lo) == hi - 1:
        lo, hi = lo + 1, hi - 1
    at = lo
    negative = hi - lo == 2 and punct(sig[lo], "-")
    lo += 1 if negative else 0
    if hi != lo + 1 or sig[lo].kind != "num" or not sig[lo].text.isdigit():
        return None
    return at, -int(sig[lo].text) if negative else int(sig[lo].text)


def aggregates_in(node):
    """The aggregate and window calls of an expression, sub-queries aside."""
    if node.kind == "call" and (node.extra["windowed"] or node.op in AGGREGATES):
        return [node]
    return [call for kid in node.kids for call in aggregates_in(kid)]


def _by_items(layout):
    """(k, [lo, hi)) of each item of a query's GROUP BY or ORDER BY, whose
    GROUP or ORDER is significant token k, without its ASC, DESC and NULLS
    words; an item left empty aside."""
    sig = layout.sig
    for k, token in enumerate(sig):
        if not (word(token, "GROUP", "ORDER") and layout.word(k + 1, "BY")
                and layout.is_query_group(layout.group[k])):
            continue
        end = layout.end_of(k)
        item_start = k + 2
        for j in list(layout.own(k + 2, end)) + [end]:
            if j < end and not (punct(sig[j], ",") or word(sig[j], *_CLAUSE_AFTER_ORDER)):
                continue
            item = [m for m in range(item_start, j) if not word(sig[m], "ASC", "DESC", "NULLS", "FIRST", "LAST")]
            if item:
                yield k, (item[0], item[-1] + 1)
            if j == end or not punct(sig[j], ","):
                break
            item_start = j + 1


def _positions(layout, declared):
    """A GROUP BY or ORDER BY position beyond the query's select list (or
    before it), and a GROUP BY position of an item that aggregates."""
    sig = layout.sig
    counts = {}
    for k, (lo, hi) in _by_items(layout):
        token = sig[k]
        if k not in counts:
            counts[k] = _column_count(sig[layout.group[k] + 1:k], declared)
        count = counts[k]
        if count is None:
            continue
        found = _position(layout, lo, hi)
        if found is not None and not 1 <= found[1] <= count:
            return ("INVALID_COLUMN_REFERENCE", found[0], "%s BY position %d is not in select list"
                    % (token.text.upper(), found[1]))
        if found is not None and word(token, "GROUP"):
            node = _select_items(layout, declared, k)[found[1] - 1]
            calls = aggregates_in(node) if node is not None else []
            if calls:
                return ("EXPRESSION_NOT_SCALAR", expressions.location(node), "GROUP BY clause cannot contain "
                        "aggregations, window functions or grouping operations: [%s]"
                        % ", ".join(_call_text(layout, call) for call in calls))
    return None


def signed_numbers(layout):
    """The whole number of each GROUP BY or ORDER BY item that the service
    reads as an expression and SQLite as a position: a number under a sign
    that is no part of it (+5, -(1), - -1, (+2)), which SQLite takes for
    position 5, -1, 1 or 2 and the service for a constant. Significant
    token indices. The ORDER BY of a set operation is left as it is: SQLite
    sorts one by positions and columns alone, and a constant's order is any."""
    sig = layout.sig
    for k, (lo, hi) in _by_items(layout):
        if word(sig[k], "ORDER") and any(layout.word(j, *clauses.SET_OPERATORS)
                                         for j in layout.own(layout.group[k] + 1, k)):
            continue
        numbers = [m for m in range(lo, hi) if sig[m].kind == "num"]
        if len(numbers) == 1 and sig[numbers[0]].text.isdigit() and _position(layout, lo, hi) is None and all(
                m in numbers or (sig[m].kind == "punct" and sig[m].text in ("+", "-", "(", ")")) for m in range(lo, hi)):
            yield numbers[0]


def _select_items(layout, declared, k):
    """The expression (node, None where not read) of each item of the select
    list of the query whose clause begins at k."""
    s = max(j for j in layout.own(layout.group[k] + 1, k) if layout.word(j, "SELECT"))
    first = s + 2 if layout.word(s + 1, "DISTINCT", "ALL") else s + 1
    stop = next((j for j in layout.own(first, k + 1) if _opens_clause(layout, j)), k)
    return _item_nodes(layout, declared, _ranges(layout, first, stop))


def _item_nodes(layout, declared, items):
    """The expression of each select item [lo, hi) without its alias, None where not read."""
    nodes = []
    for lo, hi in items:
        bare = lo + len(expressions.strip_alias(layout.sig[lo:hi]))
        node, nxt = expressions.parse_at(layout.sig, declared, lo)
        nodes.append(node if node is not None and nxt == bare else None)
    return nodes


_CLAUSE_AFTER_ORDER = {"HAVING", "ORDER", "OFFSET", "LIMIT", "FETCH", "WINDOW", "UNION", "EXCEPT", "INTERSECT"}


def _field_counts(layout, declared):
    """Branches of a set operation with different numbers of columns."""
    sig = layout.sig
    for group in [-1] + sorted(layout.close):
        if not layout.is_query_group(group):
            continue
        start = group + 1
        end = layout.close[group] if group >= 0 else len(sig)
        first = None
        for operator, branch in expressions.set_branches(sig[start:end]):
            count = _column_count(branch, declared)
            if count is None:
                break
            if first is not None and count != first:
                return ("TYPE_MISMATCH", start + operator, "%s query has different number of fields: %d, %d"
                        % (sig[start + operator].text.upper(), first, count))
            first = first if first is not None else count
    return None


def _column_count(tokens, declared):
    """The number of result columns of a query, or None where not known here."""
    columns = expressions.query_columns(tokens, declared)
    return None if columns is None else len(columns)


# The clauses that end a query's select list or its GROUP BY.
_SPEC_CLAUSES = {"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "WINDOW", "LIMIT", "OFFSET", "FETCH"}


def _not_aggregated(layout, declared):
    """A column in the select list of an aggregating query (an aggregate
    there, or a GROUP BY) that stands outside every aggregate and is none of
    the GROUP BY's: the service refuses it where SQLite answers the value of
    any one row. A sub-query that may name an outer query's columns is left
    be, and so is a GROUP BY of grouping sets or of a bracket."""
    sig = layout.sig
    for s, token in enumerate(sig):
        group = layout.group[s]
        if not word(token, "SELECT") or layout.value_query(group) is not None:
            continue
        spec, end = [], layout.end_of(s)
        for j in layout.own(s + 1, end):
            if word(sig[j], *clauses.SET_OPERATORS):
                end = j
                break
            spec.append(j)
        clause_at = [j for j in spec if _opens_clause(layout, j)]
        first = s + 2 if layout.word(s + 1, "DISTINCT", "ALL") else s + 1
        items = _ranges(layout, first, clause_at[0] if clause_at else end)
        nodes = _item_nodes(layout, declared, items)
        by = next((j for j in clause_at if word(sig[j], "GROUP") and layout.word(j + 1, "BY")), None)
        grouped, names = set(), set()
        if by is not None:
            start = by + 3 if layout.word(by + 2, "DISTINCT", "ALL") else by + 2
            ranges = _ranges(layout, start, next((j for j in clause_at if j > by), end))
            if any(layout.word(lo, "GROUPING", "ROLLUP", "CUBE") or layout.punct(lo, "(") for lo, _ in ranges):
                continue
            aliases = {resulttypes.unquote(sig[hi - 1]).lower(): node for (_, hi), node in zip(items, nodes)
                       if node is not None and node.hi < hi}
            for lo, hi in ranges:
                if hi == lo + 1 and sig[lo].kind == "num" and sig[lo].text.isdigit():
                    picked = nodes[int(sig[lo].text) - 1] if 0 < int(sig[lo].text) <= len(nodes) else None
                    if picked is not None:
                        grouped.add(_key(sig, picked.lo, picked.hi))
                    continue
                if all(is_name(sig[k]) if (k - lo) % 2 == 0 else punct(sig[k], ".") for k in range(lo, hi)):
                    name = resulttypes.unquote(sig[hi - 1]).lower()
                    names.add(name)
                    if hi == lo + 1 and name in aliases:
                        # A select item's alias: SQLite groups by that item, and the emulator lets it.
                        grouped.add(_key(sig, aliases[name].lo, aliases[name].hi))
                grouped.add(_key(sig, lo, hi))
        having = any(word(sig[j], "HAVING") for j in clause_at)
        if by is None and not having and not any(node is not None and _aggregates(node) for node in nodes):
            continue
        for node in nodes:
            found = node and _outside_aggregates(sig, node, grouped, names)
            if found is not None:
                return ("EXPRESSION_NOT_AGGREGATE", found.lo, "'%s' must be an aggregate expression or appear in "
                        "GROUP BY clause" % "".join(t.text for t in sig[found.lo:found.hi]))
    return None


def _opens_clause(layout, j):
    """Whether the token at j opens a clause of a query after its select
    list (the FROM of IS DISTINCT FROM opens none)."""
    return layout.word(j, *_SPEC_CLAUSES) and not (layout.word(j, "FROM") and layout.word(j - 1, "DISTINCT"))


def _ranges(layout, start, end):
    """[lo, hi) of each comma-separated item of [start, end) at start's depth."""
    out, lo = [], start
    for j in list(layout.own(start, end)) + [end]:
        if j == end or punct(layout.sig[j], ","):
            if j > lo:
                out.append((lo, j))
            lo = j + 1
    return out


def _key(sig, lo, hi):
    return tuple(resulttypes.unquote(t).lower() if is_name(t) else t.text for t in sig[lo:hi])


def _aggregates(node):
    """Whether an expression holds an aggregate of its own query (a window's aside)."""
    if node.kind == "call" and not node.extra["windowed"] and node.op in AGGREGATES:
        return True
    return node.kind != "subquery" and any(_aggregates(kid) for kid in node.kids)


def aggregating(node):
    """Whether an expression holds an aggregate that makes its query aggregating."""
    return _aggregates(node)


def _outside_aggregates(sig, node, grouped, names):
    """The first column of an expression outside its aggregates, windows and
    grouped expressions, or None."""
    if _key(sig, node.lo, node.hi) in grouped or node.kind in ("subquery", "other") or (
            node.kind == "call" and (node.extra["windowed"] or node.op in AGGREGATES)):
        return None
    if node.kind == "name":
        return None if resulttypes.unquote(sig[node.hi - 1]).lower() in names else node
    for kid in node.kids:
        found = _outside_aggregates(sig, kid, grouped, names)
        if found is not None:
            return found
    return None
