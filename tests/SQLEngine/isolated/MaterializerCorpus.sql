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
-- digits, a DATE as YYYY-MM-DD; a data change gives "count <rows changed>"
-- (CREATE TABLE "count unknown").
-- "-- fails: <SQLSTATE>" says the statement fails with that state.
-- "-- sqlite: <sql>" (continued on "--   " lines) gives the statement's
-- form for the differential check against SQLite, where SQLite's differs.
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

-- Data changes, in order, on tables of their own. Every SET value is
-- computed from the row as it was before the update; the condition and the
-- values of a DELETE or UPDATE see their target as it was before its first
-- row changed; a value too long for its column fails the statement with
-- 22001 ("-- fails:", a block the differential check leaves out: SQLite
-- takes any length) and leaves the table as it was. SQLite's UPDATE reads
-- the rows it has changed, so its form reads a materialized copy.

-- name: dml_create_fu1
CREATE TABLE fu1 (a INTEGER, b INTEGER, c INTEGER);
-- row: count unknown

-- name: dml_fill_fu1
INSERT INTO fu1 VALUES (1, 2, 3), (4, 5, 6);
-- row: count 2

-- name: dml_update_swaps_from_the_old_row
UPDATE fu1 SET a = b, b = c, c = a;
-- row: count 2

-- name: dml_swapped_rows
SELECT a, b, c FROM fu1;
-- row: 2|3|1
-- row: 5|6|4

-- name: dml_create_fu2
CREATE TABLE fu2 (a INTEGER, s VARCHAR(10));
-- row: count unknown

-- name: dml_fill_fu2
INSERT INTO fu2 VALUES (1, 'ab');
-- row: count 1

-- name: dml_update_length_of_the_old_value
UPDATE fu2 SET s = s || s, a = LENGTH(s);
-- row: count 1

-- name: dml_old_value_length
SELECT a, s FROM fu2;
-- row: 2|'abab'

-- name: dml_create_fd1
CREATE TABLE fd1 (a INTEGER);
-- row: count unknown

-- name: dml_fill_fd1
INSERT INTO fd1 VALUES (1), (2), (3), (4);
-- row: count 4

-- name: dml_delete_sees_the_rows_before_it
DELETE FROM fd1 WHERE EXISTS (SELECT 1 FROM fd1 w WHERE w.a = fd1.a - 1);
-- row: count 3

-- name: dml_delete_kept_the_first
SELECT a FROM fd1;
-- row: 1

-- name: dml_create_fd2
CREATE TABLE fd2 (a INTEGER, b INTEGER);
-- row: count unknown

-- name: dml_fill_fd2
INSERT INTO fd2 VALUES (1, 10), (2, 20), (3, 30);
-- row: count 3

-- name: dml_update_sub_query_sees_the_old_rows
UPDATE fd2 SET b = (SELECT MAX(w.b) FROM fd2 w WHERE w.a < fd2.a);
-- sqlite: WITH o AS MATERIALIZED (SELECT * FROM fd2) UPDATE fd2 SET b = (SELECT MAX(w.b) FROM o w WHERE w.a < fd2.a);
-- row: count 3

-- name: dml_old_rows_maxima
SELECT a, b FROM fd2;
-- row: 1|NULL
-- row: 2|10
-- row: 3|20

-- name: dml_update_several_sub_queries_over_the_target
UPDATE fd2 SET a = (SELECT COUNT(*) FROM fd2 w WHERE w.a <= fd2.a) + 10,
  b = (SELECT MIN(w.a) FROM fd2 w WHERE w.a > fd2.a) WHERE a IN (SELECT MIN(a) + 1 FROM fd2) OR b IS NULL;
-- sqlite: WITH o AS MATERIALIZED (SELECT * FROM fd2) UPDATE fd2
--   SET a = (SELECT COUNT(*) FROM o w WHERE w.a <= fd2.a) + 10, b = (SELECT MIN(w.a) FROM o w WHERE w.a > fd2.a)
--   WHERE a IN (SELECT MIN(a) + 1 FROM o) OR b IS NULL;
-- row: count 2

-- name: dml_several_sub_queries_rows
SELECT a, b FROM fd2;
-- row: 11|2
-- row: 12|3
-- row: 3|20

-- name: dml_delete_not_exists_over_the_target
DELETE FROM fd2 WHERE NOT EXISTS (SELECT 1 FROM fd2 w WHERE w.a > fd2.a);
-- row: count 1

-- name: dml_not_exists_rows
SELECT a, b FROM fd2;
-- row: 11|2
-- row: 3|20

-- name: dml_create_fp5
CREATE TABLE fp5 (k INTEGER, s VARCHAR(3));
-- row: count unknown

-- name: dml_fill_fp5
INSERT INTO fp5 VALUES (1, 'abc');
-- row: count 1

-- name: dml_insert_values_too_long
-- fails: 22001
INSERT INTO fp5 VALUES (2, 'abcdef');

-- name: dml_insert_rows_one_too_long
-- fails: 22001
INSERT INTO fp5 VALUES (2, 'x'), (3, 'abcdef');

-- name: dml_insert_select_too_long
-- fails: 22001
INSERT INTO fp5 SELECT k + 1, s || s FROM fp5;

-- name: dml_update_set_too_long
-- fails: 22001
UPDATE fp5 SET k = 9, s = 'abcdef';

-- name: dml_update_set_grows_too_long
-- fails: 22001
UPDATE fp5 SET s = s || 'd';

-- name: dml_nothing_stored
SELECT k, s FROM fp5;
-- row: 1|'abc'

-- name: dml_insert_values_reading_the_target_too_long
-- fails: 22001
INSERT INTO fp5 VALUES ((SELECT MAX(k) FROM fp5) + 1, 'x'), (3, 'abcdef');

-- name: dml_insert_values_number_too_long
-- fails: 22001
INSERT INTO fp5 VALUES (2, 'x'), (3, 12345);

-- name: dml_create_fq
CREATE TABLE fq (k INTEGER, dt DATE);
-- row: count unknown

-- name: dml_fill_fq
INSERT INTO fq VALUES (1, NULL), (22, NULL), (4444, DATE '2021-01-01');
-- sqlite: INSERT INTO fq VALUES (1, NULL), (22, NULL), (4444, '2021-01-01');
-- row: count 3

-- name: dml_insert_select_number_too_long
-- fails: 22001
INSERT INTO fp5 SELECT k, k FROM fq;

-- name: dml_insert_select_date_too_long
-- fails: 22001
INSERT INTO fp5 SELECT k, dt FROM fq;

-- name: dml_fill_fp5_fitting_first
INSERT INTO fp5 VALUES (0, 'z');
-- row: count 1

-- name: dml_update_number_too_long
-- fails: 22001
UPDATE fp5 SET s = (k - 1) * 1000;

-- name: dml_nothing_of_numbers_stored
SELECT k, s FROM fp5;
-- row: 1|'abc'
-- row: 0|'z'

-- A DECIMAL column holds what its precision allows, as a NUMERIC one does:
-- a value beyond it fails the statement with 22003 on every road, and
-- nothing of the statement is stored.

-- name: dml_create_g7d1
CREATE TABLE g7d1 (d DECIMAL(6,2), n NUMERIC(6,2), d4 DECIMAL(4,0));
-- row: count unknown

-- name: dml_decimal_beyond_its_precision
-- fails: 22003
INSERT INTO g7d1 (d) VALUES (99999.99);

-- name: dml_decimal_integer_beyond_its_precision
-- fails: 22003
INSERT INTO g7d1 (d4) VALUES (123456);

-- name: dml_decimal_double_beyond_its_precision
-- fails: 22003
INSERT INTO g7d1 (d) VALUES (1e12);

-- name: dml_numeric_beyond_its_precision
-- fails: 22003
INSERT INTO g7d1 (n) VALUES (99999.99);

-- name: dml_fill_g7d1
INSERT INTO g7d1 VALUES (9999.99, 9999.99, 9999), (-1.5, 1.5, -12);
-- row: count 2

-- name: dml_update_decimal_beyond_its_precision
-- fails: 22003
UPDATE g7d1 SET d = d * 1000;

-- name: dml_insert_select_decimal_beyond_its_precision
-- fails: 22003
INSERT INTO g7d1 (d4) SELECT d4 * 10 FROM g7d1;

-- name: dml_decimal_rows
SELECT d, n, d4 FROM g7d1;
-- row: 9999.99|9999.99|9999
-- row: -1.50|1.50|-12

-- A CAST or CONVERT to DECIMAL or NUMERIC holds its value to the type's
-- precision on every road: a value of more digits fails with 22003, also
-- once the scale has cut its fraction and also from a value of the target's
-- own type; within the precision, the digits past the scale are dropped
-- (with 01S07 where one is not 0, which the statement tests check).

-- name: cast_decimal_literal_beyond_its_precision
-- fails: 22003
SELECT CAST(12345.5 AS DECIMAL(6,2));

-- name: cast_numeric_literal_beyond_its_precision
-- fails: 22003
SELECT CAST(12345.5 AS NUMERIC(6,2));

-- name: cast_decimal_cut_then_beyond_its_precision
-- fails: 22003
SELECT CAST(12345.678 AS DECIMAL(6,2));

-- name: cast_decimal_integer_beyond_its_precision
-- fails: 22003
SELECT CAST(123456 AS DECIMAL(4,0));

-- name: cast_decimal_text_beyond_its_precision
-- fails: 22003
SELECT CAST('-12345.5' AS DECIMAL(6,2));

-- name: cast_decimal_default_precision
-- fails: 22003
SELECT CAST(1234567890123456789012345678901234567890 AS DECIMAL);

-- name: convert_decimal_beyond_its_precision
-- fails: 22003
SELECT CONVERT(12345.5, SQL_DECIMAL(6,2));

-- name: convert_escape_decimal_beyond_its_precision
-- fails: 22003
SELECT {fn CONVERT(12345.5, SQL_DECIMAL(6,2))};

-- name: cast_decimal_column_beyond_its_precision
-- fails: 22003
SELECT CAST(d AS DECIMAL(5,2)) FROM g7d1;

-- name: cast_decimal_expression_beyond_its_precision
-- fails: 22003
SELECT CAST(d * 10 AS DECIMAL(6,2)) FROM g7d1;

-- name: cast_decimal_of_its_own_type_beyond_its_precision
-- fails: 22003
SELECT CAST(ROUND(d, 1) AS DECIMAL(6,2)) FROM g7d1;

-- name: cast_decimal_within_its_precision
SELECT CAST(d AS DECIMAL(7,3)), CAST(n AS NUMERIC(6,2)), CAST(d4 AS DECIMAL(6,2)), CAST(12.500 AS DECIMAL(3,1)) FROM g7d1;
-- row: 9999.990|9999.99|9999.00|12.5
-- row: -1.500|1.50|-12.00|12.5

-- A statement that fails on a later row stores nothing of its earlier
-- rows, whatever fails: a NULL its column refuses, a number beyond its
-- type, a text that is no date.

-- name: dml_create_g7p1
CREATE TABLE g7p1 (id INTEGER, nn INTEGER NOT NULL);
-- row: count unknown

-- name: dml_values_null_into_not_null_on_a_later_row
-- fails: 23000
INSERT INTO g7p1 VALUES (1, 1), (2, NULL), (3, 3);

-- name: dml_not_null_rows
SELECT id, nn FROM g7p1;

-- name: dml_create_g7p2
CREATE TABLE g7p2 (k INTEGER, si SMALLINT, dt DATE);
-- row: count unknown

-- name: dml_fill_g7p2
INSERT INTO g7p2 (k, si) VALUES (1, 10), (2, 200), (3, 20);
-- row: count 3

-- name: dml_update_overflow_on_a_later_row
-- fails: 22003
UPDATE g7p2 SET si = si * 250;

-- name: dml_insert_select_no_date_on_a_later_row
-- fails: 22018
INSERT INTO g7p2 (k, dt) SELECT k + 10, CASE WHEN k = 2 THEN 'no date' ELSE '2021-01-01' END FROM g7p2;

-- name: dml_overflow_rows
SELECT k, si, dt FROM g7p2;
-- row: 1|10|NULL
-- row: 2|200|NULL
-- row: 3|20|NULL

-- A text whose excess characters are all spaces is stored cut to its
-- column, without a warning; a value that would lose anything else fails
-- with 22001.

-- name: dml_create_s3
CREATE TABLE s3 (k INTEGER, v VARCHAR(3), c CHAR(3));
-- row: count unknown

-- name: dml_trailing_spaces_cut
INSERT INTO s3 VALUES (1, 'abc  ', 'xy   '), (2, 'a    ', 'b  ');
-- sqlite: INSERT INTO s3 VALUES (1, 'abc', 'xy '), (2, 'a  ', 'b  ');
-- row: count 2

-- name: dml_trailing_spaces_cut_by_update
UPDATE s3 SET v = v || '   ' WHERE k = 2;
-- sqlite: UPDATE s3 SET v = substr(v || '   ', 1, 3) WHERE k = 2;
-- row: count 1

-- name: dml_trailing_non_space_lost
-- fails: 22001
INSERT INTO s3 VALUES (3, 'ab  x', 'z');

-- name: dml_trailing_spaces_rows
SELECT k, v || '.', c || '.' FROM s3;
-- row: 1|'abc.'|'xy .'
-- row: 2|'a  .'|'b  .'

-- A character column's length counts characters, as LENGTH does, however
-- many bytes of UTF-8 they take: multi-byte text of as many characters
-- fits, and a value of more characters fails the statement, storing none
-- of it. CAST keeps as many characters as its length (and cuts a longer
-- value with 01004, which the statement tests check).

-- name: dml_create_fc
CREATE TABLE fc (k INTEGER, s VARCHAR(6));
-- row: count unknown

-- name: dml_fill_fc_characters
INSERT INTO fc VALUES (1, 'ab'), (2, 'éééééé');
-- row: count 2

-- name: dml_update_fc_characters
UPDATE fc SET s = s || 'éé' WHERE k = 1;
-- row: count 1

-- name: dml_insert_fc_too_many_characters
-- fails: 22001
INSERT INTO fc VALUES (3, 'x'), (4, 'ééééééé');

-- name: dml_update_fc_too_many_characters
-- fails: 22001
UPDATE fc SET s = s || 'é';

-- name: dml_fc_rows
SELECT k, s, LENGTH(s) FROM fc;
-- row: 1|'abéé'|4
-- row: 2|'éééééé'|6

-- name: dml_create_h7l1
CREATE TABLE h7l1 (k INTEGER, v VARCHAR(4), c CHAR(2));
-- row: count unknown

-- name: dml_fill_h7l1_characters
INSERT INTO h7l1 (k, v) VALUES (1, 'été');
-- row: count 1

-- name: dml_fill_h7l1_char_characters
INSERT INTO h7l1 (k, c) VALUES (2, 'éé');
-- row: count 1

-- name: dml_h7l1_rows
SELECT k, v, c, LENGTH(v), LENGTH(c) FROM h7l1;
-- row: 1|'été'|NULL|3|NULL
-- row: 2|NULL|'éé'|NULL|2

-- name: chars_multibyte_through_temporary_rows
SELECT k, SUBSTRING(s, 2, 5) FROM fc UNION SELECT k, s FROM fc;
-- sqlite: SELECT k, substr(s, 2, 5) FROM fc UNION SELECT k, s FROM fc;
-- row: 1|'béé'
-- row: 1|'abéé'
-- row: 2|'ééééé'
-- row: 2|'éééééé'

-- name: chars_cast_keeps_characters
SELECT k, CAST('été' AS VARCHAR(3)), CAST(v AS VARCHAR(3)), CAST(c AS CHAR(2)) FROM h7l1;
-- row: 1|'été'|'été'|NULL
-- row: 2|'été'|NULL|'éé'

-- A comparison meets both operands whole, whatever their common type's
-- length: a text longer than the column ('été', 5 bytes against
-- VARCHAR(4) and CHAR(4)) is never cut to it, so it never equals 'ét'.
-- LENGTH and the positions of the string functions count characters, not
-- bytes.

-- name: chars_create_fm
CREATE TABLE fm (k INTEGER, v VARCHAR(4), c CHAR(4));
-- row: count unknown

-- name: chars_fill_fm
INSERT INTO fm VALUES (1, 'ét', 'ét'), (2, 'ab', 'ab'), (3, 'éé', 'éé'), (4, 'abc', 'abc');
-- row: count 4

-- name: chars_create_fm8
CREATE TABLE fm8 (k INTEGER, v VARCHAR(8));
-- row: count unknown

-- name: chars_fill_fm8
INSERT INTO fm8 VALUES (1, 'été'), (2, 'ab'), (3, 'éé');
-- row: count 3

-- name: chars_equal
SELECT k FROM fm WHERE v = 'ét' OR c = 'abc';
-- row: 1
-- row: 4

-- name: chars_equal_longer_than_the_column
SELECT COUNT(*) FROM fm WHERE v = 'été' OR c = 'été' OR v = 'abcde' OR c = 'abcde';
-- row: 0

-- name: chars_not_equal_longer_than_the_column
SELECT k FROM fm WHERE v <> 'été' AND c <> 'été' AND v <> 'abcde';
-- row: 1
-- row: 2
-- row: 3
-- row: 4

-- name: chars_less_than_longer
SELECT k FROM fm WHERE v < 'été';
-- row: 1
-- row: 2
-- row: 4

-- name: chars_at_least_longer
SELECT k FROM fm WHERE c >= 'été';
-- row: 3

-- name: chars_between_longer
SELECT k FROM fm WHERE v BETWEEN 'été' AND 'ü';
-- row: 3

-- name: chars_in_list_longer
SELECT k FROM fm WHERE v IN ('été', 'ab') OR c IN ('été', 'abcde');
-- row: 2

-- name: chars_like
SELECT k FROM fm WHERE v LIKE 'ét_' OR c LIKE 'é%' OR v LIKE 'a_c';
-- row: 1
-- row: 3
-- row: 4

-- name: chars_case
SELECT k, CASE WHEN v = 'été' THEN 2 WHEN v = 'ét' THEN 1 ELSE 0 END,
  CASE c WHEN 'été' THEN 2 WHEN 'abc' THEN 3 ELSE 0 END FROM fm;
-- row: 1|1|0
-- row: 2|0|0
-- row: 3|0|0
-- row: 4|0|3

-- name: chars_join_mixed_lengths
SELECT fm.k, fm8.k FROM fm INNER JOIN fm8 ON fm.v = fm8.v;
-- row: 2|2
-- row: 3|3

-- name: chars_union_mixed_lengths
SELECT v FROM fm UNION SELECT v FROM fm8;
-- row: 'ét'
-- row: 'ab'
-- row: 'éé'
-- row: 'abc'
-- row: 'été'

-- name: chars_union_longer_literal
SELECT v FROM fm WHERE k < 3 UNION SELECT 'été' FROM fm;
-- row: 'ét'
-- row: 'ab'
-- row: 'été'

-- name: chars_length_in_characters
SELECT k, LENGTH(v), LENGTH(c), LENGTH('été'), LENGTH(v || 'é') FROM fm;
-- row: 1|2|2|3|3
-- row: 2|2|2|3|3
-- row: 3|2|2|3|3
-- row: 4|3|3|3|4

-- name: chars_positions_in_characters
SELECT k, SUBSTRING(v, 2, 1), LEFT(v, 1), LOCATE('t', v) FROM fm;
-- sqlite: SELECT k, substr(v, 2, 1), substr(v, 1, 1), instr(v, 't') FROM fm;
-- row: 1|'t'|'é'|2
-- row: 2|'b'|'a'|0
-- row: 3|'é'|'é'|0
-- row: 4|'b'|'a'|0

-- A character outside the Basic Multilingual Plane is one character to
-- every string function, whether the call runs over the column's UTF-8 or,
-- with a character literal among its operands, over UTF-16: no position
-- past it is one too high, and no cut falls between the two halves of its
-- UTF-16 pair.

-- name: chars_create_g7w1
CREATE TABLE g7w1 (k INTEGER, v VARCHAR(20), s VARCHAR(4));
-- row: count unknown

-- name: chars_fill_g7w1
INSERT INTO g7w1 VALUES (1, '😀a', '😀'), (2, ' 😀é😀b ', NULL);
-- row: count 2

-- name: chars_supplementary_positions
SELECT LENGTH(v), LOCATE('a', v), POSITION('a' IN v), SUBSTRING(v || '', 1, 1), LEFT(v || '', 1),
  INSERT(v, 2, 0, 'X') FROM g7w1 WHERE k = 1;
-- sqlite: SELECT length(v), instr(v, 'a'), instr(v, 'a'), substr(v || '', 1, 1), substr(v || '', 1, 1),
--   substr(v, 1, 1) || 'X' || substr(v, 2) FROM g7w1 WHERE k = 1;
-- row: 2|2|2|'😀'|'😀'|'😀Xa'

-- name: chars_supplementary_both_widths
SELECT k, LENGTH(v || '😀'), RIGHT(v, 2), RIGHT(v || '', 2), SUBSTRING(v, 3, 2), SUBSTRING(v || '', 3, 2),
  LOCATE('😀', v, 3), REPLACE(v, 'é', '😀'), LTRIM(v || ''), RTRIM(v || ''), ASCII(SUBSTRING(v || '', 2))
  FROM g7w1;
-- sqlite: SELECT k, length(rtrim(v || '😀', ' ')), substr(v, -2), substr(v, -2), substr(v, 3, 2), substr(v, 3, 2),
--   CASE WHEN instr(substr(v, 3), '😀') > 0 THEN instr(substr(v, 3), '😀') + 2 ELSE 0 END,
--   replace(v, 'é', '😀'), ltrim(v), rtrim(v),
--   CASE WHEN unicode(substr(v, 2)) > 255 THEN 63 ELSE unicode(substr(v, 2)) END FROM g7w1;
-- row: 1|3|'😀a'|'😀a'|''|''|0|'😀a'|'😀a'|'😀a'|97
-- row: 2|7|'b '|'b '|'é😀'|'é😀'|4|' 😀😀😀b '|'😀é😀b '|' 😀é😀b'|63

-- A function's text of n characters keeps its room when stored, as by a
-- DISTINCT: in UTF-16 they may take 2n code units, and CHAR's one
-- character two bytes of UTF-8.

-- name: chars_supplementary_distinct
SELECT DISTINCT k, LEFT(s || '😀😀😀', 5), CHAR(233) FROM g7w1;
-- sqlite: SELECT DISTINCT k, substr(s || '😀😀😀', 1, 5), char(233) FROM g7w1;
-- row: 1|'😀😀😀😀'|'é'
-- row: 2|NULL|'é'

-- A string function's value is stored whole, as by a DISTINCT, a UNION or
-- an ORDER BY, over UTF-8 and over UTF-16: each of its n characters may take
-- four bytes of UTF-8, a case mapping may give more characters than it reads
-- (U+0149 and U+0390 upper-case to two and three, U+0130 lower-cases to
-- two), REPEAT and REPLACE more than 4096, and IFNULL's value may be its
-- second argument's.

-- name: chars_create_h8u1
CREATE TABLE h8u1 (k INTEGER, v VARCHAR(2), w VARCHAR(4));
-- row: count unknown

-- name: chars_fill_h8u1
INSERT INTO h8u1 VALUES (1, 'ΐΐ', 'ΐΐΐΐ'), (2, 'ŉ', 'İ'), (3, 'ab', 'ßa');
-- row: count 3

-- name: chars_case_mapping_distinct
SELECT DISTINCT k, UCASE(v), UPPER(w || ''), LCASE(w), LOWER(v || '') FROM h8u1;
-- sqlite: SELECT DISTINCT k, replace(replace(upper(v), 'ΐ', 'Ϊ́'), 'ŉ', 'ʼN'), replace(replace(upper(w), 'ΐ', 'Ϊ́'), 'ß', 'SS'),
--   replace(w, 'İ', 'i̇'), lower(v) FROM h8u1;
-- row: 1|'Ϊ́Ϊ́'|'Ϊ́Ϊ́Ϊ́Ϊ́'|'ΐΐΐΐ'|'ΐΐ'
-- row: 2|'ʼN'|'İ'|'i̇'|'ŉ'
-- row: 3|'AB'|'SSA'|'ßa'|'ab'

-- name: chars_case_mapping_union
SELECT UCASE(w) FROM h8u1 UNION SELECT LCASE(v || '') FROM h8u1;
-- sqlite: SELECT replace(replace(upper(w), 'ΐ', 'Ϊ́'), 'ß', 'SS') FROM h8u1 UNION SELECT lower(v) FROM h8u1;
-- row: 'SSA'
-- row: 'ab'
-- row: 'İ'
-- row: 'ŉ'
-- row: 'ΐΐ'
-- row: 'Ϊ́Ϊ́Ϊ́Ϊ́'

-- name: chars_case_mapping_order
SELECT k, UCASE(v) AS c FROM h8u1 ORDER BY c;
-- order: sequence
-- sqlite: SELECT k, replace(replace(upper(v), 'ΐ', 'Ϊ́'), 'ŉ', 'ʼN') AS c FROM h8u1 ORDER BY c;
-- row: 3|'AB'
-- row: 2|'ʼN'
-- row: 1|'Ϊ́Ϊ́'

-- name: chars_repeat_replace_long
SELECT k, LENGTH(r), LENGTH(p) FROM (SELECT DISTINCT k, REPEAT(v, k * 5000) AS r,
  REPLACE(REPEAT(v, 2000), v, w || w || w) AS p FROM h8u1) x;
-- sqlite: SELECT k, length(r), length(p) FROM (SELECT DISTINCT k, replace(hex(zeroblob(k * 5000)), '00', v) AS r,
--   replace(replace(hex(zeroblob(2000)), '00', v), v, w || w || w) AS p FROM h8u1) x;
-- row: 1|10000|24000
-- row: 2|10000|6000
-- row: 3|30000|12000

-- name: chars_ifnull_room
SELECT DISTINCT k, IFNULL(LEFT(s || '', 1), v || v) FROM g7w1;
-- sqlite: SELECT DISTINCT k, ifnull(substr(s || '', 1, 1), v || v) FROM g7w1;
-- row: 1|'😀'
-- row: 2|' 😀é😀b  😀é😀b '

-- name: chars_create_h8s1
CREATE TABLE h8s1 (k INTEGER, v VARCHAR(2), w VARCHAR(4));
-- row: count unknown

-- name: chars_fill_h8s1
INSERT INTO h8s1 VALUES (1, 'éé', '😀a😀b'), (2, '😀', 'ü😀ü😀'), (3, NULL, '日本語😀');
-- row: count 3

-- name: chars_string_results_distinct
SELECT DISTINCT k, LEFT(w, 3), RIGHT(w, 3), SUBSTRING(w, 2), INSERT(w, 2, 1, v), CONCAT(v, w), LTRIM(w), RTRIM(w),
  REPLACE(w, v, w) FROM h8s1;
-- sqlite: SELECT DISTINCT k, substr(w, 1, 3), substr(w, -3), substr(w, 2), substr(w, 1, 1) || v || substr(w, 3), v || w,
--   ltrim(w), rtrim(w), replace(w, v, w) FROM h8s1;
-- row: 1|'😀a😀'|'a😀b'|'a😀b'|'😀éé😀b'|'éé😀a😀b'|'😀a😀b'|'😀a😀b'|'😀a😀b'
-- row: 2|'ü😀ü'|'😀ü😀'|'😀ü😀'|'ü😀ü😀'|'😀ü😀ü😀'|'ü😀ü😀'|'ü😀ü😀'|'üü😀ü😀üü😀ü😀'
-- row: 3|'日本語'|'本語😀'|'本語😀'|NULL|NULL|'日本語😀'|'日本語😀'|NULL

-- name: chars_string_results_union
SELECT LEFT(w || '', 4) AS c FROM h8s1 UNION SELECT SPACE(1) || v FROM h8s1 UNION SELECT RIGHT(v || w, 5) FROM h8s1
  UNION SELECT CHAR(252) FROM h8s1;
-- sqlite: SELECT substr(w || '', 1, 4) AS c FROM h8s1 UNION SELECT ' ' || v FROM h8s1 UNION SELECT substr(v || w, -5) FROM h8s1
--   UNION SELECT char(252) FROM h8s1;
-- row: ' éé'
-- row: ' 😀'
-- row: NULL
-- row: 'é😀a😀b'
-- row: 'ü'
-- row: 'ü😀ü😀'
-- row: '日本語😀'
-- row: '😀a😀b'
-- row: '😀ü😀ü😀'

-- name: chars_string_results_order
SELECT k, RIGHT(w, 2) AS c FROM h8s1 ORDER BY c;
-- order: sequence
-- sqlite: SELECT k, substr(w, -2) AS c FROM h8s1 ORDER BY c;
-- row: 2|'ü😀'
-- row: 3|'語😀'
-- row: 1|'😀b'

-- A pattern read from a column is text of the column's encoding: its _
-- stands for one character, however many bytes it takes, and its % never
-- splits one.

-- name: chars_create_fp
CREATE TABLE fp (k INTEGER, v VARCHAR(8), p VARCHAR(8));
-- row: count unknown

-- name: chars_fill_fp
INSERT INTO fp VALUES (1, 'été', '_t_'), (2, 'été', 'é_é'), (3, 'été', '__'), (4, 'été', '____'),
  (5, 'été', '%_é'), (6, 'éa', 'é_'), (7, '€x', '_x'), (8, 'ééx', '%é_x'), (9, 'xé€', '%é_'),
  (10, 'é', '_é'), (11, 'é_', 'é!_'), (12, 'éx', 'é!_'), (13, 'ab', 'a_');
-- row: count 13

-- name: chars_like_pattern_column
SELECT k FROM fp WHERE v LIKE p;
-- row: 1
-- row: 2
-- row: 5
-- row: 6
-- row: 7
-- row: 8
-- row: 9
-- row: 13

-- name: chars_like_pattern_column_escape
SELECT k FROM fp WHERE v LIKE p ESCAPE '!';
-- row: 1
-- row: 2
-- row: 5
-- row: 6
-- row: 7
-- row: 8
-- row: 9
-- row: 11
-- row: 13

-- Outer joins whose inner side push-down reads through an index: a row the
-- inner side has no match for comes out NULL-extended through every
-- operator above the join, with long text (REPLACE, ||) computed over it,
-- which a sort or a duplicate elimination reads back from the join; a
-- correlated EXISTS over an indexed column follows each row read back.

-- name: outer_create_g7j1
CREATE TABLE g7j1 (k INTEGER);
-- row: count unknown

-- name: outer_create_g7j2
CREATE TABLE g7j2 (k INTEGER, w VARCHAR(10));
-- row: count unknown

-- name: outer_create_g7j3
CREATE TABLE g7j3 (k INTEGER, w VARCHAR(10));
-- row: count unknown

-- name: outer_fill_g7j1
INSERT INTO g7j1 VALUES (1);
-- row: count 1

-- name: outer_fill_g7j3
INSERT INTO g7j3 VALUES (3, 'oak'), (2, 'man'), (1, 'kiwi');
-- row: count 3

-- name: outer_index_g7j2
CREATE INDEX g7j2k ON g7j2 (k);
-- row: count unknown

-- name: outer_index_g7j3
CREATE INDEX g7j3k ON g7j3 (k);
-- row: count unknown

-- name: outer_long_text_distinct
SELECT DISTINCT REPLACE('abc', 'x', 'Q') || '-1' AS c1 FROM g7j1 LEFT JOIN g7j2 ON g7j1.k = g7j2.k;
-- row: 'abc-1'

-- name: outer_long_text_ordered
SELECT REPLACE('abc', 'x', 'Q') || '-1' AS c1 FROM g7j1 LEFT JOIN g7j2 ON g7j1.k = g7j2.k ORDER BY c1;
-- order: sequence
-- row: 'abc-1'

-- name: outer_long_text_union
SELECT REPLACE('abc', 'x', 'Q') || '-1' AS c1 FROM g7j1 LEFT JOIN g7j2 ON g7j1.k = g7j2.k
  UNION SELECT 'b' FROM g7j1;
-- row: 'abc-1'
-- row: 'b'

-- name: outer_long_text_grouped
SELECT REPLACE('abc', 'x', 'Q') || '-1' AS c1, COUNT(g7j2.k) FROM g7j1 LEFT JOIN g7j2 ON g7j1.k = g7j2.k
  GROUP BY g7j1.k;
-- row: 'abc-1'|0

-- name: outer_long_text_right_join
SELECT DISTINCT REPLACE('abc', 'x', 'Q') || g7j3.w AS c1 FROM g7j2 RIGHT JOIN g7j3 ON g7j2.k = g7j3.k;
-- row: 'abckiwi'
-- row: 'abcman'
-- row: 'abcoak'

-- name: outer_long_text_full_join
SELECT REPLACE(COALESCE(g7j3.w, '-'), 'a', 'Q') || '/' || CASE WHEN g7j1.k IS NULL THEN 'n' ELSE 'y' END AS c1
  FROM g7j3 FULL OUTER JOIN g7j1 ON g7j1.k = g7j3.k + 1 ORDER BY c1;
-- order: sequence
-- row: '-/y'
-- row: 'kiwi/n'
-- row: 'mQn/n'
-- row: 'oQk/n'

-- name: outer_union_exists_per_row
SELECT g7j2.w FROM g7j1 LEFT JOIN g7j2 ON g7j1.k = g7j2.k UNION
  SELECT REPLACE(a.w, CASE WHEN EXISTS (SELECT 1 FROM g7j3 b WHERE b.k = a.k + 1) THEN 'q' ELSE a.w END, 'z')
  FROM g7j3 a;
-- row: NULL
-- row: 'kiwi'
-- row: 'man'
-- row: 'z'

-- name: outer_exists_per_row_read_back
SELECT REPLACE(a.w, 'x', 'Q') || CASE WHEN EXISTS (SELECT 1 FROM g7j3 b WHERE b.k = a.k + 1) THEN 'y' ELSE 'n' END
  AS c1 FROM g7j3 a ORDER BY a.k DESC;
-- row: 'oakn'
-- row: 'many'
-- row: 'kiwiy'

-- Character keys that differ only in their trailing blanks are one group
-- and one distinct value, and every road (hash or sort grouping, DISTINCT,
-- UNION) answers the group's greatest value by its bytes, never one cut.
-- SQLite compares the blanks: its forms group by RTRIM and take the MAX.

-- name: chars_create_fc7
CREATE TABLE fc7 (k CHAR(5), v VARCHAR(5), n INTEGER);
-- row: count unknown

-- name: chars_fill_fc7
INSERT INTO fc7 VALUES ('ab  ', 'ab', 1), ('ab', 'ab ', 2), ('c   ', 'c', 3), (NULL, NULL, 4), ('  d', 'd  ', 5),
  ('ab ', 'x', 6), ('   ', 'e', 7), ('', 'f', 8);
-- row: count 8

-- name: chars_group_by_hash
SELECT k, COUNT(*) FROM fc7 GROUP BY k;
-- sqlite: SELECT MAX(k), COUNT(*) FROM fc7 GROUP BY RTRIM(k);
-- row: 'ab  '|3
-- row: 'c   '|1
-- row: '  d'|1
-- row: '   '|2
-- row: NULL|1

-- name: chars_group_by_sort
SELECT k, COUNT(DISTINCT n) FROM fc7 GROUP BY k;
-- sqlite: SELECT MAX(k), COUNT(DISTINCT n) FROM fc7 GROUP BY RTRIM(k);
-- row: 'ab  '|3
-- row: 'c   '|1
-- row: '  d'|1
-- row: '   '|2
-- row: NULL|1

-- name: chars_distinct
SELECT DISTINCT k FROM fc7;
-- sqlite: SELECT MAX(k) FROM fc7 GROUP BY RTRIM(k);
-- row: 'ab  '
-- row: 'c   '
-- row: '  d'
-- row: '   '
-- row: NULL

-- name: chars_group_by_two_keys
SELECT k, v, COUNT(*) FROM fc7 GROUP BY k, v;
-- sqlite: SELECT MAX(k), MAX(v), COUNT(*) FROM fc7 GROUP BY RTRIM(k), RTRIM(v);
-- row: 'ab  '|'ab '|2
-- row: 'ab '|'x'|1
-- row: 'c   '|'c'|1
-- row: '  d'|'d  '|1
-- row: '   '|'e'|1
-- row: ''|'f'|1
-- row: NULL|NULL|1

-- name: chars_union
SELECT k FROM fc7 WHERE n < 3 UNION SELECT k FROM fc7 WHERE n > 5;
-- sqlite: SELECT MAX(k) FROM fc7 WHERE n < 3 OR n > 5 GROUP BY RTRIM(k);
-- row: 'ab  '
-- row: '   '

-- Long text, whose rows in a sort keep its first bytes only, is ordered,
-- made distinct, grouped and counted by its whole value on every road:
-- values alike in their first 256 bytes are still as many values, in their
-- own order. REPEAT with a count the row gives is long text.

-- name: long_create_lsa1
CREATE TABLE lsa1 (k INTEGER, x VARCHAR(5000));
-- row: count unknown

-- name: long_fill_lsa1
INSERT INTO lsa1 VALUES (1, 'ab'), (2, 'ab'), (3, 'ab'), (10, 'ab'), (20, 'ab'), (30, 'ab');
-- row: count 6

-- name: long_distinct
SELECT LENGTH(r) FROM (SELECT DISTINCT REPEAT(x, k * 10) AS r FROM lsa1) y;
-- sqlite: SELECT length(r) FROM (SELECT DISTINCT replace(hex(zeroblob(k * 10)), '00', x) AS r FROM lsa1) y;
-- row: 20
-- row: 40
-- row: 60
-- row: 200
-- row: 400
-- row: 600

-- name: long_order_descending
SELECT k, LENGTH(r) FROM (SELECT k, REPEAT(x, k * 10) AS r FROM lsa1) y ORDER BY r DESC;
-- order: sequence
-- sqlite: SELECT k, length(r) FROM (SELECT k, replace(hex(zeroblob(k * 10)), '00', x) AS r FROM lsa1) y
--   ORDER BY r DESC;
-- row: 30|600
-- row: 20|400
-- row: 10|200
-- row: 3|60
-- row: 2|40
-- row: 1|20

-- name: long_count_distinct
SELECT COUNT(DISTINCT REPEAT(x, k * 10)) FROM lsa1;
-- sqlite: SELECT COUNT(DISTINCT replace(hex(zeroblob(k * 10)), '00', x)) FROM lsa1;
-- row: 6

-- name: long_union
SELECT LENGTH(r) FROM (SELECT REPEAT(x, k * 10) AS r FROM lsa1 UNION SELECT REPEAT(x, k * 10) FROM lsa1) y;
-- sqlite: SELECT length(r) FROM (SELECT replace(hex(zeroblob(k * 10)), '00', x) AS r FROM lsa1
--   UNION SELECT replace(hex(zeroblob(k * 10)), '00', x) FROM lsa1) y;
-- row: 20
-- row: 40
-- row: 60
-- row: 200
-- row: 400
-- row: 600

-- name: long_group_by_sort
SELECT LENGTH(r), COUNT(DISTINCT k) FROM (SELECT k, REPEAT(x, k * 10) AS r FROM lsa1
  UNION ALL SELECT k + 1, REPEAT(x, k * 10) FROM lsa1) y GROUP BY r;
-- sqlite: SELECT length(r), COUNT(DISTINCT k) FROM (SELECT k, replace(hex(zeroblob(k * 10)), '00', x) AS r FROM lsa1
--   UNION ALL SELECT k + 1, replace(hex(zeroblob(k * 10)), '00', x) FROM lsa1) y GROUP BY r;
-- row: 20|2
-- row: 40|2
-- row: 60|2
-- row: 200|2
-- row: 400|2
-- row: 600|2

-- name: long_create_lsa2
CREATE TABLE lsa2 (k INTEGER, x VARCHAR(5000));
-- row: count unknown

-- name: long_fill_lsa2
INSERT INTO lsa2 VALUES (1, 'b'), (2, 'a'), (3, 'c'), (4, 'a'), (5, 'b'), (6, NULL);
-- row: count 6

-- name: long_tail_order
SELECT k FROM (SELECT k, REPEAT('ab', k - k + 150) || x AS r FROM lsa2) y ORDER BY r, k;
-- order: sequence
-- sqlite: SELECT k FROM (SELECT k, replace(hex(zeroblob(150)), '00', 'ab') || x AS r FROM lsa2) y ORDER BY r, k;
-- row: 6
-- row: 2
-- row: 4
-- row: 1
-- row: 5
-- row: 3

-- name: long_tail_distinct
SELECT SUBSTRING(r, 300, 2) FROM (SELECT DISTINCT REPEAT('ab', k - k + 150) || x AS r FROM lsa2) y;
-- sqlite: SELECT substr(r, 300, 2) FROM (SELECT DISTINCT replace(hex(zeroblob(150)), '00', 'ab') || x AS r
--   FROM lsa2) y;
-- row: NULL
-- row: 'ba'
-- row: 'bb'
-- row: 'bc'

-- name: long_tail_count_distinct
SELECT COUNT(DISTINCT REPEAT('ab', k - k + 150) || x) FROM lsa2;
-- sqlite: SELECT COUNT(DISTINCT replace(hex(zeroblob(150)), '00', 'ab') || x) FROM lsa2;
-- row: 3

-- name: long_tail_union
SELECT SUBSTRING(r, 300, 2) FROM (SELECT REPEAT('ab', k - k + 150) || x AS r FROM lsa2
  UNION SELECT REPEAT('ab', k - k + 150) || x FROM lsa2 WHERE k > 2) y;
-- sqlite: SELECT substr(r, 300, 2) FROM (SELECT replace(hex(zeroblob(150)), '00', 'ab') || x AS r FROM lsa2
--   UNION SELECT replace(hex(zeroblob(150)), '00', 'ab') || x FROM lsa2 WHERE k > 2) y;
-- row: NULL
-- row: 'ba'
-- row: 'bb'
-- row: 'bc'

-- name: long_tail_group_by_sort
SELECT SUBSTRING(r, 300, 2), COUNT(DISTINCT k), COUNT(*) FROM (SELECT k, REPEAT('ab', k - k + 150) || x AS r
  FROM lsa2) y GROUP BY r;
-- sqlite: SELECT substr(r, 300, 2), COUNT(DISTINCT k), COUNT(*) FROM (SELECT k,
--   replace(hex(zeroblob(150)), '00', 'ab') || x AS r FROM lsa2) y GROUP BY r;
-- row: NULL|1|1
-- row: 'ba'|2|2
-- row: 'bb'|2|2
-- row: 'bc'|1|1

-- name: long_tail_min_max
SELECT SUBSTRING(MIN(r), 300, 2), SUBSTRING(MAX(r), 300, 2) FROM (SELECT REPEAT('ab', k - k + 150) || x AS r
  FROM lsa2) y;
-- sqlite: SELECT substr(MIN(r), 300, 2), substr(MAX(r), 300, 2) FROM (SELECT
--   replace(hex(zeroblob(150)), '00', 'ab') || x AS r FROM lsa2) y;
-- row: 'ba'|'bc'

-- Wide text orders by code point, as UTF-8 does, over a WVARCHAR column,
-- over the UTF-16 of a string function and through an index: 'z' (U+007A)
-- before 'Ā' (U+0100) and 'ŀ' (U+0140), whose UTF-16 code units' low bytes
-- would order them the other way, and 'Ａ' (U+FF21) before '😀' (U+1F600),
-- whose first code unit is a surrogate.

-- name: wide_create_h9w1
CREATE TABLE h9w1 (k INTEGER, w WVARCHAR(4), v VARCHAR(4));
-- row: count unknown

-- name: wide_fill_h9w1
INSERT INTO h9w1 VALUES (1, 'z', 'z'), (2, 'ŀ', 'ŀ'), (3, 'Ā', 'Ā'), (4, '가', '가'), (5, '😀', '😀'),
  (6, 'Ａ', 'Ａ'), (7, 'ŀa', 'ŀa'), (8, 'z', 'z'), (9, NULL, NULL);
-- row: count 9

-- name: wide_index_h9w1
CREATE INDEX h9w1w ON h9w1 (w);
-- row: count unknown

-- name: wide_order_by
SELECT k, w FROM h9w1 WHERE w IS NOT NULL ORDER BY w, k;
-- order: sequence
-- row: 1|'z'
-- row: 8|'z'
-- row: 3|'Ā'
-- row: 2|'ŀ'
-- row: 7|'ŀa'
-- row: 4|'가'
-- row: 6|'Ａ'
-- row: 5|'😀'

-- name: wide_order_by_function
SELECT k FROM h9w1 WHERE v IS NOT NULL ORDER BY v || '' DESC, k;
-- order: sequence
-- row: 5
-- row: 6
-- row: 4
-- row: 7
-- row: 2
-- row: 3
-- row: 1
-- row: 8

-- name: wide_min_max
SELECT MIN(w), MAX(w), MIN(v || ''), MAX(v || ''), MIN(v), MAX(v) FROM h9w1;
-- row: 'z'|'😀'|'z'|'😀'|'z'|'😀'

-- name: wide_min_max_grouped
SELECT CASE WHEN k < 4 THEN 0 WHEN k < 8 THEN 1 ELSE 2 END, MIN(w), MAX(w || '') FROM h9w1
  GROUP BY CASE WHEN k < 4 THEN 0 WHEN k < 8 THEN 1 ELSE 2 END;
-- row: 0|'z'|'ŀ'
-- row: 1|'ŀa'|'😀'
-- row: 2|'z'|'z'

-- name: wide_comparisons
SELECT k FROM h9w1 WHERE w < 'ŀ' OR v || '' > 'Ａ' OR (w > '가' AND w <= 'Ａ');
-- row: 1
-- row: 3
-- row: 5
-- row: 6
-- row: 8

-- name: wide_comparisons_agree
SELECT k, CASE WHEN w < 'ŀ' THEN 1 ELSE 0 END, CASE WHEN w || '' < 'ŀ' THEN 1 ELSE 0 END,
  CASE WHEN v < 'ŀ' THEN 1 ELSE 0 END, CASE WHEN v || '' < 'ŀ' THEN 1 ELSE 0 END FROM h9w1 WHERE k < 6;
-- row: 1|1|1|1|1
-- row: 2|0|0|0|0
-- row: 3|1|1|1|1
-- row: 4|0|0|0|0
-- row: 5|0|0|0|0

-- name: wide_literals
SELECT CASE WHEN 'z' < '가' THEN 1 ELSE 0 END, CASE WHEN 'Ａ' < '😀' THEN 1 ELSE 0 END FROM t WHERE a = 1;
-- row: 1|1

-- name: wide_distinct_order
SELECT DISTINCT w FROM h9w1 WHERE w IS NOT NULL ORDER BY w;
-- order: sequence
-- row: 'z'
-- row: 'Ā'
-- row: 'ŀ'
-- row: 'ŀa'
-- row: '가'
-- row: 'Ａ'
-- row: '😀'

-- name: wide_group_by_order
SELECT v || '' AS c, COUNT(*) FROM h9w1 WHERE v IS NOT NULL GROUP BY v || '' ORDER BY c DESC;
-- order: sequence
-- row: '😀'|1
-- row: 'Ａ'|1
-- row: '가'|1
-- row: 'ŀa'|1
-- row: 'ŀ'|1
-- row: 'Ā'|1
-- row: 'z'|2

-- name: wide_index_range
SELECT k FROM h9w1 WHERE w > 'Ā' AND w < 'Ａ';
-- row: 2
-- row: 4
-- row: 7

-- name: wide_index_between
SELECT k FROM h9w1 WHERE w BETWEEN 'z' AND 'ŀ';
-- row: 1
-- row: 2
-- row: 3
-- row: 8
-- MIN and MAX over character values equal but for their trailing blanks
-- answer the greatest of those values by bytes, narrow and wide, on every
-- road (hash or sort grouping, the whole table, DISTINCT inside, grouped by
-- such a key, spilled), as a GROUP BY answers such keys, whatever the rows'
-- order. SQLite compares the blanks: its forms take the MAX of the values
-- whose RTRIM is the MIN or MAX of the RTRIMs.

-- name: extremes_create_xm7
CREATE TABLE xm7 (k INTEGER, c CHAR(5), v VARCHAR(5), w WVARCHAR(5));
-- row: count unknown

-- name: extremes_fill_xm7
INSERT INTO xm7 VALUES (1, 'ab  ', 'ab', 'ab '), (1, 'ab', 'ab ', 'ab  '), (1, 'ab ', 'ab  ', 'ab'),
  (2, 'b', 'b  ', 'ab'), (2, 'ab', 'ab ', 'b  '), (2, 'b  ', 'b', 'ab  '), (2, 'ab ', 'ab', 'b'),
  (3, NULL, '  ', NULL), (3, '  ', '', NULL), (3, '', NULL, NULL);
-- row: count 10

-- name: extremes_group_by_hash
SELECT k, MIN(c), MAX(c), MIN(v), MAX(v), MIN(w), MAX(w) FROM xm7 GROUP BY k;
-- sqlite: SELECT g.k, (SELECT MAX(x.c) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.c) = g.c1),
--   (SELECT MAX(x.c) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.c) = g.c2),
--   (SELECT MAX(x.v) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.v) = g.v1),
--   (SELECT MAX(x.v) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.v) = g.v2),
--   (SELECT MAX(x.w) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.w) = g.w1),
--   (SELECT MAX(x.w) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.w) = g.w2)
--   FROM (SELECT k, MIN(RTRIM(c)) c1, MAX(RTRIM(c)) c2, MIN(RTRIM(v)) v1, MAX(RTRIM(v)) v2, MIN(RTRIM(w)) w1,
--   MAX(RTRIM(w)) w2 FROM xm7 GROUP BY k) g;
-- row: 1|'ab  '|'ab  '|'ab  '|'ab  '|'ab  '|'ab  '
-- row: 2|'ab '|'b  '|'ab '|'b  '|'ab  '|'b  '
-- row: 3|'  '|'  '|'  '|'  '|NULL|NULL

-- name: extremes_group_by_sort
SELECT k, MIN(c), MAX(v), MIN(w), COUNT(DISTINCT v) FROM xm7 GROUP BY k;
-- sqlite: SELECT g.k, (SELECT MAX(x.c) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.c) = g.c1),
--   (SELECT MAX(x.v) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.v) = g.v2),
--   (SELECT MAX(x.w) FROM xm7 x WHERE x.k = g.k AND RTRIM(x.w) = g.w1), g.n
--   FROM (SELECT k, MIN(RTRIM(c)) c1, MAX(RTRIM(v)) v2, MIN(RTRIM(w)) w1, COUNT(DISTINCT RTRIM(v)) n
--   FROM xm7 GROUP BY k) g;
-- row: 1|'ab  '|'ab  '|'ab  '|1
-- row: 2|'ab '|'b  '|'ab  '|2
-- row: 3|'  '|'  '|NULL|1

-- name: extremes_whole_table
SELECT MIN(c), MAX(c), MIN(w), MAX(w) FROM xm7;
-- sqlite: SELECT (SELECT MAX(c) FROM xm7 WHERE RTRIM(c) = (SELECT MIN(RTRIM(c)) FROM xm7)),
--   (SELECT MAX(c) FROM xm7 WHERE RTRIM(c) = (SELECT MAX(RTRIM(c)) FROM xm7)),
--   (SELECT MAX(w) FROM xm7 WHERE RTRIM(w) = (SELECT MIN(RTRIM(w)) FROM xm7)),
--   (SELECT MAX(w) FROM xm7 WHERE RTRIM(w) = (SELECT MAX(RTRIM(w)) FROM xm7));
-- row: '  '|'b  '|'ab  '|'b  '

-- name: extremes_distinct
SELECT MIN(DISTINCT v), MAX(DISTINCT c) FROM xm7 WHERE k < 3;
-- sqlite: SELECT (SELECT MAX(v) FROM xm7 WHERE k < 3 AND RTRIM(v) = (SELECT MIN(RTRIM(v)) FROM xm7 WHERE k < 3)),
--   (SELECT MAX(c) FROM xm7 WHERE k < 3 AND RTRIM(c) = (SELECT MAX(RTRIM(c)) FROM xm7 WHERE k < 3));
-- row: 'ab  '|'b  '

-- name: extremes_by_char_key
SELECT c, MIN(v), MAX(w) FROM xm7 GROUP BY c;
-- sqlite: SELECT g.c, (SELECT MAX(x.v) FROM xm7 x WHERE RTRIM(x.c) IS g.t AND RTRIM(x.v) = g.v1),
--   (SELECT MAX(x.w) FROM xm7 x WHERE RTRIM(x.c) IS g.t AND RTRIM(x.w) = g.w2)
--   FROM (SELECT RTRIM(c) t, MAX(c) c, MIN(RTRIM(v)) v1, MAX(RTRIM(w)) w2 FROM xm7 GROUP BY RTRIM(c)) g;
-- row: 'ab  '|'ab  '|'b  '
-- row: 'b  '|'b  '|'ab  '
-- row: '  '|''|NULL
-- row: NULL|'  '|NULL

-- Long values in a thousand groups of three, one value a group with no
-- trailing blank, one with one and one with two: the tight budget spills
-- the grouping, whose runs then each hold some of a group's values.

-- name: extremes_create_xm8
CREATE TABLE xm8 (k INTEGER, v VARCHAR(1200), w WVARCHAR(1200));
-- row: count unknown

-- name: extremes_fill_xm8
INSERT INTO xm8 SELECT MOD(id, 1000),
  REPEAT('x', 1000) || CASE MOD(id, 3) WHEN 0 THEN '' WHEN 1 THEN ' ' ELSE '  ' END,
  REPEAT('x', 1000) || CASE MOD(id, 3) WHEN 0 THEN '  ' WHEN 1 THEN '' ELSE ' ' END FROM ct;
-- sqlite: INSERT INTO xm8 SELECT id % 1000,
--   replace(hex(zeroblob(1000)), '00', 'x') || CASE id % 3 WHEN 0 THEN '' WHEN 1 THEN ' ' ELSE '  ' END,
--   replace(hex(zeroblob(1000)), '00', 'x') || CASE id % 3 WHEN 0 THEN '  ' WHEN 1 THEN '' ELSE ' ' END FROM ct;
-- row: count 3000

-- name: extremes_spilled
SELECT COUNT(*) FROM (SELECT k, MIN(v) || '|' AS lo, MAX(w) || '|' AS hi FROM xm8 GROUP BY k) g
  WHERE lo = REPEAT('x', 1000) || '  |' AND hi = REPEAT('x', 1000) || '  |';
-- sqlite: SELECT COUNT(*) FROM (SELECT k, MAX(v) || '|' AS lo, MAX(w) || '|' AS hi FROM xm8 GROUP BY k) g
--   WHERE lo = replace(hex(zeroblob(1000)), '00', 'x') || '  |'
--   AND hi = replace(hex(zeroblob(1000)), '00', 'x') || '  |';
-- row: 1000

-- The exact results of the numeric functions hold every value they give,
-- as their types say: CEILING and FLOOR whole numbers one digit longer than
-- the argument's integer part, ROUND its carry (a NUMERIC too), SIGN -1, 0
-- and 1; so a UNION ALL or a CASE over them answers what they answer alone.
-- At the widest exact type a value of more digits fails with 22003, as the
-- arithmetic's does, also a SUM's. SQLite holds 134 digits only as a REAL:
-- its form of the last statement counts the rows.

-- name: exact_create_xd1
CREATE TABLE xd1 (k INTEGER, d DECIMAL(6,2), n NUMERIC(6,2), f DECIMAL(2,2));
-- row: count unknown

-- name: exact_fill_xd1
INSERT INTO xd1 VALUES (1, 9999.99, 9999.99, 0.99), (2, -9999.99, -9999.99, -0.99), (3, 99.95, 99.95, 0.5);
-- row: count 3

-- name: exact_ceiling_floor
SELECT k, CEILING(d), FLOOR(d), CEILING(n), FLOOR(n), CEILING(f), FLOOR(f) FROM xd1;
-- sqlite: SELECT k, ceil(d), floor(d), ceil(n), floor(n), ceil(f), floor(f) FROM xd1;
-- row: 1|10000|9999|10000|9999|1|0
-- row: 2|-9999|-10000|-9999|-10000|0|-1
-- row: 3|100|99|100|99|1|0

-- name: exact_round
SELECT k, ROUND(d, 1), ROUND(n, 1), ROUND(n, -4), ROUND(f, 0), ROUND(d, k - 1) FROM xd1;
-- sqlite: SELECT k, round(d, 1), round(n, 1), round(n / 10000.0) * 10000, round(f, 0), round(d, k - 1) FROM xd1;
-- row: 1|10000.00|10000.00|10000.00|1.00|10000.00
-- row: 2|-10000.00|-10000.00|-10000.00|-1.00|-10000.00
-- row: 3|100.00|100.00|0.00|1.00|99.95

-- name: exact_sign_abs_truncate_mod
SELECT k, SIGN(d), SIGN(f), ABS(f), -f, TRUNCATE(d, 1), MOD(d, 3) FROM xd1;
-- sqlite: SELECT k, sign(d), sign(f), abs(f), -f, CAST(d * 10 AS INTEGER) / 10.0, d - 3 * CAST(d / 3 AS INTEGER)
--   FROM xd1;
-- row: 1|1|1|0.99|-0.99|9999.9|0.99
-- row: 2|-1|-1|0.99|0.99|-9999.9|-0.99
-- row: 3|1|1|0.50|-0.50|99.9|0.95

-- name: exact_in_union_all
SELECT CEILING(d) FROM xd1 UNION ALL SELECT n FROM xd1;
-- sqlite: SELECT ceil(d) FROM xd1 UNION ALL SELECT n FROM xd1;
-- row: 10000.00
-- row: -9999.00
-- row: 100.00
-- row: 9999.99
-- row: -9999.99
-- row: 99.95

-- name: exact_in_case
SELECT k, CASE WHEN k = 1 THEN CEILING(d) ELSE n END, CASE WHEN k < 3 THEN ROUND(n, 0) ELSE f END FROM xd1;
-- sqlite: SELECT k, CASE WHEN k = 1 THEN ceil(d) ELSE n END, CASE WHEN k < 3 THEN round(n, 0) ELSE f END FROM xd1;
-- row: 1|10000.00|10000.00
-- row: 2|-9999.99|-10000.00
-- row: 3|99.95|0.50

-- name: exact_create_xd2
CREATE TABLE xd2 (d DECIMAL(134,2), n NUMERIC(134,2));
-- row: count unknown

-- name: exact_fill_xd2
INSERT INTO xd2 VALUES (999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999.99, 999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999.99), (999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999.98, 999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999.98);
-- row: count 2

-- name: exact_round_decimal_beyond_the_widest
-- fails: 22003
SELECT ROUND(d, 1) FROM xd2;

-- name: exact_round_numeric_beyond_the_widest
-- fails: 22003
SELECT ROUND(n, 0) FROM xd2;

-- name: exact_sum_beyond_the_widest
-- fails: 22003
SELECT SUM(d) FROM xd2;

-- name: exact_sum_distinct_beyond_the_widest
-- fails: 22003
SELECT SUM(DISTINCT n) FROM xd2;

-- name: exact_within_the_widest
SELECT COUNT(*) FROM xd2 WHERE CEILING(d) > d AND FLOOR(n) < n AND ROUND(d, 2) = d AND SIGN(n) = 1;
-- sqlite: SELECT COUNT(*) FROM xd2;
-- row: 2
