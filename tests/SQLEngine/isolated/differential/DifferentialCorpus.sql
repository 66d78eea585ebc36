-- The differential check's own corpus: data changes and catalog statements
-- replayed in order on both sides, each followed by its "-- check:" queries
-- over the tables it changed, and a few queries over the generator's tables
-- whose execution trees are checked under "ETreeLog" Y. The blocks are read
-- as the default materializer's corpus is (see CorpusReader.h).

-- The generator's tables get their indexes first: the generated statements,
-- which run after this corpus, read them too. Each column type of theirs
-- leads a key of one or two columns somewhere.

-- name: index_ga
CREATE INDEX ga_k ON ga (k);

-- name: index_gc_unique
CREATE UNIQUE INDEX gc_id ON gc (id);

-- name: index_la_two_columns
CREATE INDEX la_k_w ON la (k, w);

-- name: index_ga_decimal
CREATE INDEX ga_d ON ga (d);

-- name: index_gb_text
CREATE INDEX gb_w ON gb (w);

-- name: index_gb_decimal_date
CREATE INDEX gb_d_dt ON gb (d, dt);

-- name: index_gc_date_double
CREATE INDEX gc_dt_x ON gc (dt, x);

-- name: index_gd_double
CREATE INDEX gd_x ON gd (x);

-- name: index_gd_text_date
CREATE INDEX gd_w_dt ON gd (w, dt);

-- name: index_lb_date
CREATE INDEX lb_dt ON lb (dt);

-- name: create_target
CREATE TABLE dm (a INTEGER, b VARCHAR(10), c INTEGER, d DECIMAL(10,2), dt DATE);

-- name: create_narrow
CREATE TABLE dn (a INTEGER NOT NULL, b VARCHAR(5));

-- name: insert_values
INSERT INTO dm VALUES (1, 'one', 10, 1.25, DATE '2021-02-03');
-- sqlite: INSERT INTO dm VALUES (1, 'one', 10, 1.25, '2021-02-03');
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: insert_values_rows
INSERT INTO dm VALUES (2, 'two', 20, -2.5, DATE '2021-12-31'), (3, NULL, NULL, 0.75, NULL),
  (4, 'Four', 40, NULL, DATE '2021-07-04');
-- sqlite: INSERT INTO dm VALUES (2, 'two', 20, -2.5, '2021-12-31'), (3, NULL, NULL, 0.75, NULL),
--   (4, 'Four', 40, NULL, '2021-07-04');
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: insert_named_columns
INSERT INTO dm (b, a) VALUES ('five', 5);
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: insert_narrow
INSERT INTO dn VALUES (6, 'six'), (7, 'seven'), (1, 'uno');
-- check: SELECT a, b FROM dn;

-- name: insert_narrow_into_wide
INSERT INTO dm (a, b) SELECT a, b FROM dn WHERE a > 1;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: insert_wide_into_narrow_columns
INSERT INTO dn (b, a) SELECT b, c FROM dm WHERE c IS NOT NULL AND b IS NOT NULL AND c < 30;
-- check: SELECT a, b FROM dn;

-- name: insert_defaults
INSERT INTO dm DEFAULT VALUES;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: insert_select_own_rows
INSERT INTO dm SELECT * FROM dm;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: create_index
CREATE INDEX dm_a ON dm (a);

-- name: delete_by_index_and_residual
DELETE FROM dm WHERE a = 1 AND b = 'one';
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: delete_none
DELETE FROM dm WHERE a = 1000;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: update_arithmetic
UPDATE dm SET c = c + 1 WHERE a >= 2;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: update_two_columns
UPDATE dm SET b = 'upd', d = d * 2 WHERE c IS NULL OR d < 0;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: update_date
UPDATE dm SET dt = DATE '2021-06-15' WHERE dt IS NULL AND a IS NOT NULL;
-- sqlite: UPDATE dm SET dt = '2021-06-15' WHERE dt IS NULL AND a IS NOT NULL;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: upsert_updating
UPSERT dm SET c = 7 WHERE a = 2;
-- sqlite: UPDATE dm SET c = 7 WHERE a = 2;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: upsert_inserting
UPSERT dm SET a = 99, b = 'new' WHERE a = 98;
-- sqlite: INSERT INTO dm (a, b) VALUES (99, 'new');
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: create_join_left
CREATE TABLE du (a INTEGER, x INTEGER);

-- name: create_join_right
CREATE TABLE dw (x INTEGER, y VARCHAR(8));

-- name: fill_join_left
INSERT INTO du VALUES (2, 1), (4, 2), (5, 3), (6, NULL), (99, 1);
-- check: SELECT a, x FROM du;

-- name: fill_join_right
INSERT INTO dw VALUES (1, 'p'), (2, 'q'), (NULL, 'r');
-- check: SELECT x, y FROM dw;

-- name: update_where_join_sub_query
UPDATE dm SET c = 0 WHERE a IN (SELECT du.a FROM du JOIN dw ON du.x = dw.x);
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: delete_where_join_sub_query
DELETE FROM dm WHERE a IN (SELECT du.a FROM du JOIN dw ON du.x = dw.x);
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: delete_where_correlated
DELETE FROM dn WHERE EXISTS (SELECT 1 FROM dm WHERE dm.a = dn.a AND dm.c > 5);
-- check: SELECT a, b FROM dn;

-- name: create_table_as_select
CREATE TABLE dc AS SELECT a, b, d FROM dm WHERE a < 50;
-- check: SELECT a, b, d FROM dc;

-- name: create_table_as_select_named
CREATE TABLE dd (p, q) AS SELECT a, c FROM dm;
-- sqlite: CREATE TABLE dd AS SELECT a AS p, c AS q FROM dm;
-- check: SELECT p, q FROM dd;

-- name: insert_into_created
INSERT INTO dc SELECT a + 100, b, d FROM dc WHERE d IS NOT NULL;
-- check: SELECT a, b, d FROM dc;

-- name: drop_index
DROP INDEX dm_a ON dm;
-- sqlite: DROP INDEX dm_a;

-- name: delete_all_without_index
DELETE FROM dm WHERE a IS NOT NULL;
-- check: SELECT a, b, c, d, dt FROM dm;

-- name: drop_created
DROP TABLE dc;

-- name: create_again_after_drop
CREATE TABLE dc (a INTEGER);
-- check: SELECT a FROM dc;

-- Keys of other types than INTEGER: the store's indexes seek on them, order
-- them and read them back by their type's value, not their text's.

-- name: create_typed_keys
CREATE TABLE fi1 (id INTEGER, b BIGINT, dt DATE, d DECIMAL(10,2));

-- name: fill_typed_keys
INSERT INTO fi1 VALUES (1, 5, DATE '2021-01-05', 1.5), (2, 7, DATE '2021-11-05', 10.25),
  (3, 12, DATE '2020-12-31', -3.5), (4, NULL, NULL, NULL), (5, 5000000000, DATE '2021-01-05', 9.75);
-- sqlite: INSERT INTO fi1 VALUES (1, 5, '2021-01-05', 1.5), (2, 7, '2021-11-05', 10.25),
--   (3, 12, '2020-12-31', -3.5), (4, NULL, NULL, NULL), (5, 5000000000, '2021-01-05', 9.75);
-- check: SELECT id, b, dt, d FROM fi1;

-- name: index_bigint_key
CREATE INDEX fi1_b ON fi1 (b);

-- name: index_date_decimal_keys
CREATE INDEX fi1_dt_d ON fi1 (dt, d);

-- name: seek_bigint
-- plan: has ETIndex
SELECT id FROM fi1 WHERE b = 5;

-- name: bigint_keys_in_order
-- order: sequence
SELECT b FROM fi1 ORDER BY b;

-- name: seek_date_range
SELECT id, dt, d FROM fi1 WHERE dt >= DATE '2021-01-01' AND dt < DATE '2021-12-01';
-- sqlite: SELECT id, dt, d FROM fi1 WHERE dt >= '2021-01-01' AND dt < '2021-12-01';

-- name: seek_date_then_decimal
SELECT id, d FROM fi1 WHERE dt = DATE '2021-01-05' AND d > 2;
-- sqlite: SELECT id, d FROM fi1 WHERE dt = '2021-01-05' AND d > 2;

-- name: decimal_keys_in_set
SELECT dt, d FROM fi1 WHERE d IN (10.25, -3.5, 2);

-- A top-N sort over a seek that finds fewer rows than the N asks the seek
-- once more after its last row.
-- name: top_over_seek_of_fewer_rows
-- order: sequence
SELECT d FROM fi1 WHERE b > 0 ORDER BY d DESC LIMIT 8;

-- Plan shapes, over the generator's tables (ga has an index on k).

-- name: distinct_under_order_by
-- order: sequence
-- plan: once ETSort
SELECT DISTINCT k, w FROM ga ORDER BY k, w;

-- name: group_by_hashes
-- plan: has ETHashAggregation
-- plan: lacks ETAggregation
SELECT k, COUNT(*), MAX(w), SUM(d) FROM ga GROUP BY k;

-- name: group_by_distinct_sorts
-- plan: has ETAggregation
-- plan: lacks ETHashAggregation
SELECT k, COUNT(DISTINCT w), MIN(dt) FROM ga GROUP BY k;

-- name: seek_through_index
-- plan: has ETIndex
SELECT id, w, x FROM ga WHERE k = 3;

-- Sorts over a FULL OUTER JOIN and a GROUP BY of a few rows: at a memory
-- limit of 1 MB the join and the grouping hold all the memory manager has,
-- and the sorted copy of the sort's one block takes the blocks it needs
-- from the unsorted one.
-- name: sort_over_full_join_grouped_by_decimal
-- order: sequence
SELECT t2.d AS c1, COUNT(t1.d) AS c2, MIN(t1.w) AS c3, MIN(t1.w) AS c4 FROM ga t1 FULL OUTER JOIN gb t2
  ON t1.id = t2.k LEFT OUTER JOIN gd t3 ON t2.id = t3.id GROUP BY t2.d ORDER BY c2, c3, c4, c1;

-- name: sort_over_full_join_grouped_under_exists
-- order: sequence
SELECT t3.w AS c1, MAX(t2.w) AS c2, COUNT(*) AS c3 FROM ga t1 LEFT OUTER JOIN gd t2 ON t1.k = t2.k
  FULL OUTER JOIN ga t3 ON t2.id = t3.k WHERE EXISTS (SELECT 1 FROM ga s4 WHERE (s4.x * s4.id) <> s4.x)
  GROUP BY t3.w ORDER BY c1, c3, c2;

-- A union of an outer join whose inner side (mb, indexed on w) meets no row,
-- with long text beside it: under push-down the inner side is read through
-- its index, and the union keeps every NULL-extended row and every long
-- value whole.
-- name: union_outer_join_long_replace
SELECT t1.w, t1.k, t1.w FROM ma t1 LEFT OUTER JOIN mb t2 ON t1.w = t2.w AND t1.w > t2.w
  UNION SELECT t3.w, t3.k, REPLACE(REPEAT(t3.w, 3), t3.w, t3.w || t3.w) FROM ma t3;
-- sqlite: SELECT t1.w, t1.k, t1.w FROM ma t1 LEFT OUTER JOIN mb t2 ON t1.w = t2.w AND t1.w > t2.w
--   UNION SELECT t3.w, t3.k, replace(replace(hex(zeroblob(3)), '00', t3.w), t3.w, t3.w || t3.w) FROM ma t3;

-- DISTINCT aggregates of computed values whose type is described thousands
-- of characters wide, grouped and not: the grouping sort and the stores of
-- distinct values keep each value's first bytes and compare the rest where
-- those tie (the 300 x's before the word).
-- name: distinct_aggregates_of_wide_values_grouped
SELECT k, COUNT(DISTINCT REPLACE(w, 'a', 'A')), COUNT(DISTINCT REPEAT(w, 2)), MIN(REPLACE(w, 'e', 'E'))
  FROM la GROUP BY k;
-- sqlite: SELECT k, COUNT(DISTINCT replace(w, 'a', 'A')), COUNT(DISTINCT w || w), MIN(replace(w, 'e', 'E'))
--   FROM la GROUP BY k;

-- name: distinct_aggregates_of_long_tied_values
SELECT k, COUNT(DISTINCT REPEAT('x', 300) || w), MAX(LENGTH(REPEAT('x', 300) || w)) FROM la GROUP BY k;
-- sqlite: SELECT k, COUNT(DISTINCT replace(hex(zeroblob(300)), '00', 'x') || w),
--   MAX(length(replace(hex(zeroblob(300)), '00', 'x') || w)) FROM la GROUP BY k;

-- name: distinct_aggregates_of_wide_values
SELECT COUNT(DISTINCT REPEAT('x', 300) || w), COUNT(DISTINCT REPLACE(w, 'a', 'A')) FROM la;
-- sqlite: SELECT COUNT(DISTINCT replace(hex(zeroblob(300)), '00', 'x') || w), COUNT(DISTINCT replace(w, 'a', 'A'))
--   FROM la;

-- Sub-queries that read no outer value inside correlated ones, which read
-- them once for all their outer rows.
-- name: not_in_grouped_inside_correlated_exists
SELECT id FROM ga t1 WHERE EXISTS (SELECT 1 FROM gb s3 WHERE s3.k = t1.k AND s3.dt NOT IN
  (SELECT s4.dt FROM gc s4 WHERE s4.dt IS NOT NULL GROUP BY s4.dt HAVING COUNT(*) > 1));

-- name: in_grouped_inside_correlated_not_exists
SELECT id FROM ga t1 WHERE NOT EXISTS (SELECT 1 FROM gb s3 WHERE s3.k = t1.k AND s3.w IN
  (SELECT s4.w FROM gc s4 GROUP BY s4.w HAVING COUNT(*) > 2));

-- name: scalar_inside_correlated_scalar
SELECT id, (SELECT COUNT(*) FROM gb s3 WHERE s3.k = t1.k AND s3.x < (SELECT MAX(s4.x) FROM gc s4 WHERE s4.k = 3))
  FROM ga t1;

-- Nested NULLIF and COALESCE: each operand is built and read once for both
-- its test and its result.
-- name: nested_nullif_and_coalesce
SELECT id, NULLIF(NULLIF(NULLIF(k, 1), 2), 3), COALESCE(NULLIF(w, 'apple'), COALESCE(NULL, w), 'none'),
  NULLIF(COALESCE(x, d, 0), 0) FROM ga;

-- name: nested_nullif_over_uncorrelated_group_by
SELECT id, NULLIF(NULLIF(NULLIF(CASE WHEN t3.w IN (SELECT s4.w FROM gb s4 GROUP BY s4.w) THEN 1 ELSE 0 END, 5), 6), 7)
  FROM ga t3;

-- name: coalesce_of_aggregates_grouped
SELECT k, COALESCE(COALESCE(MIN(w), MAX(w)), COALESCE(NULL, 'x')), NULLIF(COUNT(w), 0) FROM ga GROUP BY k;
