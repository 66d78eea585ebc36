-- Statements of the engine's default materializer with their expected rows.
--
-- Each block starts with "-- name: <name>". "-- order: sequence" says the
-- ORDER BY fixes the order of the rows; without it the rows compare as a
-- multiset. The SQL runs up to its ";". "-- rows: reference" says the rows
-- are computed by the plain C++ reference of the test (by the block's name)
-- over the generated tables; "-- row: <cells>" lines give them here instead.
-- The rows are written as the harness's Run gives them: cells joined by
-- "|", NULL as NULL, characters in single quotes, a DOUBLE in the fewest
-- significant digits that read back the same, a DECIMAL with its scale's
-- digits, a DATE as YYYY-MM-DD. "-- sqlite: <sql>" (continued on "--   "
-- lines) gives the statement's form for the differential check against
-- SQLite, where SQLite's differs.
--
-- Tables (generated, see the test): ct(id, g, d DECIMAL(10,2), x DOUBLE,
-- dt DATE, s VARCHAR(16)) of 3000 rows; cs(id, a, b DOUBLE) of 300 rows;
-- cu(v, k, w DOUBLE) of 200 rows. NULLs and duplicate values in every
-- column but the ids. The harness's t(a, b) holds (1, 'x'), (2, 'y'),
-- (3, NULL).

-- name: where_case
SELECT id, CASE WHEN g IS NULL THEN -1 WHEN g < 10 THEN 0 ELSE g END FROM ct WHERE x > 10;
-- rows: reference

-- name: projection_arithmetic
SELECT id, g + 1, d, dt FROM ct WHERE id < 200 AND (g <> 7 OR g IS NULL);
-- rows: reference

-- name: like_escape
SELECT id, s FROM ct WHERE s LIKE 'a!_%' ESCAPE '!';
-- rows: reference

-- name: like_fixed
SELECT a FROM t WHERE b LIKE '_';
-- row: 1
-- row: 2

-- name: in_list
SELECT id FROM ct WHERE g IN (1, 2, 3, 46);
-- rows: reference

-- name: in_subquery
SELECT id FROM ct WHERE g IN (SELECT k FROM cu WHERE v < 50);
-- rows: reference

-- name: any_subquery
SELECT id FROM ct WHERE x > ANY (SELECT w FROM cu WHERE v BETWEEN 1 AND 8);
-- sqlite: SELECT id FROM ct WHERE x > (SELECT MIN(w) FROM cu WHERE v BETWEEN 1 AND 8);
-- rows: reference

-- name: all_subquery
SELECT id FROM ct WHERE x > ALL (SELECT w FROM cu WHERE v BETWEEN 1 AND 8);
-- sqlite: SELECT id FROM ct WHERE x > (SELECT MAX(w) FROM cu WHERE v BETWEEN 1 AND 8);
-- rows: reference

-- name: exists_correlated
SELECT id FROM ct WHERE EXISTS (SELECT 1 FROM cu WHERE cu.k = ct.g AND cu.v > 100);
-- rows: reference

-- name: scalar_correlated
SELECT id, (SELECT COUNT(*) FROM cu WHERE cu.k = ct.g), (SELECT MAX(v) FROM cu WHERE cu.k = ct.g)
  FROM ct WHERE id < 300;
-- rows: reference

-- name: inner_equi
SELECT cs.id, cu.v FROM cs INNER JOIN cu ON cs.a = cu.k;
-- rows: reference

-- name: inner_nonequi
SELECT cs.id, cu.v FROM cs INNER JOIN cu ON cs.a BETWEEN cu.k AND cu.k + 1;
-- rows: reference

-- name: inner_mixed
SELECT cs.id, cu.v FROM cs INNER JOIN cu ON cs.a = cu.k AND cs.b < cu.w;
-- rows: reference

-- name: left_equi
SELECT cs.id, cu.v FROM cs LEFT OUTER JOIN cu ON cs.a = cu.k;
-- rows: reference

-- name: left_nonequi
SELECT cs.id, cu.v FROM cs LEFT OUTER JOIN cu ON cs.a BETWEEN cu.k AND cu.k + 1;
-- rows: reference

-- name: left_mixed
SELECT cs.id, cu.v FROM cs LEFT OUTER JOIN cu ON cs.a = cu.k AND cs.b < cu.w;
-- rows: reference

-- name: right_equi
SELECT cs.id, cu.v FROM cs RIGHT OUTER JOIN cu ON cs.a = cu.k;
-- rows: reference

-- name: right_nonequi
SELECT cs.id, cu.v FROM cs RIGHT OUTER JOIN cu ON cs.a BETWEEN cu.k AND cu.k + 1;
-- rows: reference

-- name: right_mixed
SELECT cs.id, cu.v FROM cs RIGHT OUTER JOIN cu ON cs.a = cu.k AND cs.b < cu.w;
-- rows: reference

-- name: full_equi
SELECT cs.id, cu.v FROM cs FULL OUTER JOIN cu ON cs.a = cu.k;
-- rows: reference

-- name: full_nonequi
SELECT cs.id, cu.v FROM cs FULL OUTER JOIN cu ON cs.a BETWEEN cu.k AND cu.k + 1;
-- rows: reference

-- name: full_mixed
SELECT cs.id, cu.v FROM cs FULL OUTER JOIN cu ON cs.a = cu.k AND cs.b < cu.w;
-- rows: reference

-- name: group_by
SELECT g, COUNT(*), COUNT(x), SUM(d), MIN(dt), MAX(x) FROM ct GROUP BY g;
-- rows: reference

-- name: group_by_double_key
SELECT x, COUNT(*), MIN(id) FROM ct GROUP BY x;
-- rows: reference

-- name: group_by_distinct
SELECT g, COUNT(DISTINCT s), SUM(DISTINCT x), COUNT(*) FROM ct GROUP BY g;
-- rows: reference

-- name: group_by_having
SELECT g, COUNT(*), SUM(x) FROM ct GROUP BY g HAVING COUNT(*) > 64;
-- rows: reference

-- name: aggregate_without_group
SELECT COUNT(*), COUNT(d), SUM(d), MIN(x), MAX(dt) FROM ct;
-- rows: reference

-- name: order_desc_nulls
-- order: sequence
SELECT id, x FROM ct ORDER BY x DESC, id;
-- rows: reference

-- name: order_mixed_keys
-- order: sequence
SELECT g, dt, id FROM ct WHERE id < 1000 ORDER BY g, dt DESC, id;
-- rows: reference

-- name: distinct
SELECT DISTINCT g, d FROM ct WHERE id < 1500;
-- rows: reference

-- name: union
SELECT g FROM ct UNION SELECT k FROM cu;
-- rows: reference

-- name: union_all
SELECT id FROM ct WHERE id < 100 UNION ALL SELECT v FROM cu;
-- rows: reference

-- name: top
-- order: sequence
SELECT TOP 10 id, x FROM ct ORDER BY x DESC, id;
-- sqlite: SELECT id, x FROM ct ORDER BY x DESC, id LIMIT 10;
-- rows: reference

-- name: limit
-- order: sequence
SELECT id FROM ct ORDER BY id LIMIT 5;
-- rows: reference

-- name: limit_skip
-- order: sequence
SELECT id, g FROM ct ORDER BY g DESC, id LIMIT 10, 5;
-- rows: reference

-- name: unpivot
SELECT u.id, u.k, u.v FROM (SELECT id, x, CAST(g AS DOUBLE) AS gd FROM ct WHERE id < 400) w
  UNPIVOT (v FOR k IN (x, gd)) u;
-- sqlite: SELECT u.id, u.k, u.v FROM (SELECT id, 'x' AS k, x AS v FROM ct WHERE id < 400 UNION ALL
--   SELECT id, 'gd', CAST(g AS DOUBLE) FROM ct WHERE id < 400) u WHERE u.v IS NOT NULL;
-- rows: reference

-- name: unpivot_include_nulls
SELECT u.id, u.k, u.v FROM (SELECT id, x, CAST(g AS DOUBLE) AS gd FROM ct WHERE id < 400) w
  UNPIVOT INCLUDE NULLS (v FOR k IN (x, gd)) u;
-- sqlite: SELECT u.id, u.k, u.v FROM (SELECT id, 'x' AS k, x AS v FROM ct WHERE id < 400 UNION ALL
--   SELECT id, 'gd', CAST(g AS DOUBLE) FROM ct WHERE id < 400) u;
-- rows: reference

-- name: scalar_self_correlated
SELECT o.id, (SELECT COUNT(*) FROM cs i WHERE i.a = o.a AND i.id <> o.id) FROM cs o;
-- rows: reference

-- A scalar sub-query as an operand: on the left of an IN list (opened once
-- however many values it meets), of BETWEEN and of a comparison, inside CASE
-- and in the select list, correlated or not.

-- name: scalar_left_of_in_list
SELECT id FROM cs WHERE id < 6 AND (SELECT MAX(k) FROM cu) IN (1, 52);
-- row: 0
-- row: 1
-- row: 2
-- row: 3
-- row: 4
-- row: 5

-- name: scalar_left_of_not_in_list
SELECT id FROM cs WHERE id < 4 AND (SELECT MIN(k) FROM cu) NOT IN (1, 52);
-- row: 0
-- row: 1
-- row: 2
-- row: 3

-- name: scalar_correlated_left_of_in_list
SELECT id FROM cs WHERE id < 30 AND (SELECT COUNT(*) FROM cu WHERE cu.k = cs.a) IN (8, 9);
-- row: 1
-- row: 7
-- row: 10
-- row: 13
-- row: 16
-- row: 19
-- row: 22
-- row: 28

-- name: scalar_correlated_left_of_not_in_list
SELECT id FROM cs WHERE id < 12 AND (SELECT MAX(v) FROM cu WHERE cu.k = cs.a) NOT IN (1, 189);
-- row: 1
-- row: 7
-- row: 10

-- name: scalar_on_both_sides_of_in_list
SELECT id FROM cs WHERE id < 3 AND (SELECT MAX(k) FROM cu) IN ((SELECT MAX(a) FROM cs), 52);
-- row: 0
-- row: 1
-- row: 2

-- name: scalar_correlated_left_of_between
SELECT id FROM cs WHERE id < 20 AND (SELECT COUNT(*) FROM cu WHERE cu.k = cs.a) BETWEEN 8 AND 9;
-- row: 1
-- row: 7
-- row: 10
-- row: 13
-- row: 16
-- row: 19

-- name: scalar_left_of_comparisons
SELECT id FROM cs WHERE id < 20 AND (SELECT MAX(v) FROM cu WHERE cu.k = cs.a) > 180 AND (SELECT MAX(w) FROM cu) = 51;
-- row: 1
-- row: 7
-- row: 13
-- row: 16
-- row: 19

-- name: scalar_in_searched_case
SELECT id, CASE WHEN (SELECT COUNT(*) FROM cu WHERE cu.k = cs.a) IN (8, 9) THEN 'many'
  WHEN (SELECT MAX(k) FROM cu) IN (1, 52) THEN 'none' END FROM cs WHERE id < 12;
-- row: 0|'none'
-- row: 1|'many'
-- row: 2|'none'
-- row: 3|'none'
-- row: 4|'none'
-- row: 5|'none'
-- row: 6|'none'
-- row: 7|'many'
-- row: 8|'none'
-- row: 9|'none'
-- row: 10|'many'
-- row: 11|'none'

-- name: scalar_in_simple_case
SELECT id, CASE (SELECT COUNT(*) FROM cu WHERE cu.k = cs.a) WHEN 8 THEN 'eight' WHEN 9 THEN 'nine'
  ELSE 'other' END FROM cs WHERE id < 12;
-- row: 0|'other'
-- row: 1|'nine'
-- row: 2|'other'
-- row: 3|'other'
-- row: 4|'other'
-- row: 5|'other'
-- row: 6|'other'
-- row: 7|'nine'
-- row: 8|'other'
-- row: 9|'other'
-- row: 10|'eight'
-- row: 11|'other'

-- name: scalar_in_select_list
SELECT id, (SELECT MAX(k) FROM cu), (SELECT MIN(v) FROM cu WHERE cu.k = cs.a) FROM cs WHERE id < 8;
-- row: 0|52|NULL
-- row: 1|52|4
-- row: 2|52|NULL
-- row: 3|52|NULL
-- row: 4|52|NULL
-- row: 5|52|NULL
-- row: 6|52|NULL
-- row: 7|52|18

-- The negation of an unsigned integer (a bare literal, and ABS and MOD
-- keep the flag) is the signed value.

-- name: negated_unsigned_integers
SELECT id, -ABS(1), -MOD(5, 3), -ABS(300), -ABS(70000), -MOD(a, 4), -(5) FROM cs WHERE id < 3;
-- sqlite: SELECT id, -ABS(1), -(5 % 3), -ABS(300), -ABS(70000), -(a % 4), -(5) FROM cs WHERE id < 3;
-- row: 0|-1|-2|-300|-70000|0|-5
-- row: 1|-1|-2|-300|-70000|-3|-5
-- row: 2|-1|-2|-300|-70000|-2|-5
