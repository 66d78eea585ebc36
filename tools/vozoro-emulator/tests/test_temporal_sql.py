"""Dates, times, time stamps and intervals as the service computes them,
where SQLite would add numbers and compare texts: each table holds
statements with the columns and rows the service answers, or its refusal
in its words at its place."""
import unittest

import helpers
import test_service_sql
from helpers import emulator_faults

D, TS, T = "date", "timestamp", "time"
DS, YM = "interval day to second", "interval year to month"
TABLE = ["CREATE TABLE tdt (id integer, d date, ts timestamp)",
         "INSERT INTO tdt VALUES (1, DATE '2024-01-02', TIMESTAMP '2024-01-02 00:00:00'), "
         "(2, DATE '2024-01-31', TIMESTAMP '2024-01-05 10:00:00.250'), (3, NULL, NULL)",
         "CREATE TABLE tnone (id integer, d date, ts timestamp)"]


def col(*types):
    return [("_col%d" % k, t) for k, t in enumerate(types)]


class TemporalSql(unittest.TestCase):
    answer = test_service_sql.ServiceSql.answer
    check = test_service_sql.ServiceSql.check

    def setUp(self):
        helpers.reset()
        for text in TABLE:
            self.answer(text)

    def tearDown(self):
        self.assertEqual(0, emulator_faults(), "the emulator counted faults of its own")

    def test_a_moment_moved_by_an_interval_keeps_its_type_and_the_end_of_its_month(self):
        self.check([
            ("SELECT DATE '2024-01-31' + INTERVAL '1' MONTH, DATE '2024-03-01' - INTERVAL '1' DAY, "
             "DATE '2024-03-31' - INTERVAL '1' MONTH, DATE '2024-02-29' + INTERVAL '1' YEAR",
             col(D, D, D, D), [["2024-02-29", "2024-02-29", "2024-02-29", "2025-02-28"]]),
            ("SELECT (DATE '2024-01-31') + (INTERVAL '1' MONTH), INTERVAL '1' MONTH + DATE '2024-01-31', "
             "(INTERVAL '2' DAY) + (DATE '2024-12-31')", col(D, D, D), [["2024-02-29", "2024-02-29", "2025-01-02"]]),
            ("SELECT TIMESTAMP '2024-01-01 23:00:00' + INTERVAL '2' HOUR, "
             "TIMESTAMP '2024-01-31 10:00:00.5' + INTERVAL '1-1' YEAR TO MONTH, "
             "TIMESTAMP '2024-03-01 00:00:00' - INTERVAL '0.001' SECOND",
             col(TS, TS, TS), [["2024-01-02 01:00:00.000", "2025-02-28 10:00:00.500", "2024-02-29 23:59:59.999"]]),
            ("SELECT TIME '10:00:00' + INTERVAL '3' HOUR, TIME '22:30:00' + INTERVAL '2' HOUR, "
             "TIME '00:10:00' - INTERVAL '1 00:20' DAY TO MINUTE", col(T, T, T),
             [["13:00:00.000", "00:30:00.000", "23:50:00.000"]]),
            ("SELECT ts - INTERVAL '30' MINUTE, d + INTERVAL '1' DAY, (d) - (INTERVAL '1' MONTH) FROM tdt ORDER BY id",
             col(TS, D, D), [["2024-01-01 23:30:00.000", "2024-01-03", "2023-12-02"],
                             ["2024-01-05 09:30:00.250", "2024-02-01", "2023-12-31"], [None, None, None]]),
            ("SELECT d + INTERVAL '1' DAY FROM tnone", [("_col0", D)], []),
            ("SELECT DATE '2024-01-01' + NULL, CAST(NULL AS date) + INTERVAL '1' DAY", col(D, D), [[None, None]]),
            # The time stamp with time zone of now, an hour on.
            ("SELECT typeof(current_timestamp + INTERVAL '1' HOUR), "
             "date_diff('minute', current_timestamp, current_timestamp + INTERVAL '1' HOUR)",
             col("varchar", "bigint"), [["timestamp with time zone", "60"]]),
            ("SELECT current_timestamp - INTERVAL '1' DAY", [("_col0", "timestamp with time zone")], None),
            ("SELECT DATE '2024-01-01' + INTERVAL '2' HOUR",
             "INVALID_FUNCTION_ARGUMENT: Cannot add hour, minutes or seconds to a date"),
            ("SELECT DATE '2024-01-01' - INTERVAL '1' SECOND",
             "INVALID_FUNCTION_ARGUMENT: Cannot subtract hour, minutes or seconds from a date"),
            ("SELECT TIMESTAMP '9999-12-31 23:00:00' + INTERVAL '2' HOUR",
             "INVALID_FUNCTION_ARGUMENT: the result is out of range"),
            ("SELECT TIME '10:00:00' + INTERVAL '1' MONTH",
             "TYPE_MISMATCH: line 1:24: Cannot apply operator: time + interval year to month"),
            ("SELECT d + 1 FROM tdt", "TYPE_MISMATCH: line 1:10: Cannot apply operator: date + integer"),
        ])

    def test_the_span_between_two_moments_is_a_day_to_second_interval(self):
        self.check([
            ("SELECT DATE '2024-03-01' - DATE '2024-01-01', TIMESTAMP '2024-01-01 00:00:00' - "
             "TIMESTAMP '2024-01-02 01:00:00.5', (TIME '10:00:00') - (TIME '08:29:59')", col(DS, DS, DS),
             [["60 00:00:00.000", "-1 01:00:00.500", "0 01:30:01.000"]]),
            ("SELECT ts - d, d - ts, typeof(d - d) FROM tdt ORDER BY id", col(DS, DS, "varchar"),
             [["0 00:00:00.000", "0 00:00:00.000", "interval day to second"],
              ["-25 13:59:59.750", "25 13:59:59.750", "interval day to second"], [None, None, "interval day to second"]]),
            ("SELECT ts - d FROM tnone", [("_col0", DS)], []),
            # Intervals sort, and min and max take them, by their lengths, not their texts.
            ("SELECT d - ts AS x FROM tdt UNION SELECT INTERVAL '100' DAY UNION SELECT -INTERVAL '3' DAY ORDER BY x",
             [("x", DS)], [["-3 00:00:00.000"], ["0 00:00:00.000"], ["25 13:59:59.750"], ["100 00:00:00.000"], [None]]),
            ("SELECT x FROM (SELECT ts - d AS x FROM tdt) ORDER BY 1 DESC", [("x", DS)],
             [["0 00:00:00.000"], ["-25 13:59:59.750"], [None]]),
            ("SELECT max(d - ts), min((d - ts)), max(INTERVAL '9' DAY) FROM tdt", col(DS, DS, DS),
             [["25 13:59:59.750", "0 00:00:00.000", "9 00:00:00.000"]]),
            ("SELECT max(d - ts) FROM tnone", [("_col0", DS)], [[None]]),
            ("SELECT TIME '10:00:00' - DATE '2024-01-01'",
             "TYPE_MISMATCH: line 1:24: Cannot apply operator: time - date"),
            ("SELECT DATE '2024-01-01' + DATE '2024-01-01'",
             "TYPE_MISMATCH: line 1:26: Cannot apply operator: date + date"),
        ])

    def test_an_interval_is_typed_and_written_as_the_service_writes_it(self):
        self.check([
            ("SELECT INTERVAL '1' DAY, INTERVAL '1-2' YEAR TO MONTH, INTERVAL '-1' HOUR, INTERVAL '7' MONTH, "
             "INTERVAL '2' YEAR", col(DS, YM, DS, YM, YM), [["1 00:00:00.000", "1-2", "-0 01:00:00.000", "0-7", "2-0"]]),
            ("SELECT INTERVAL '1 02:03:04.5' DAY TO SECOND, INTERVAL '12:30' HOUR TO MINUTE, "
             "INTERVAL '90' SECOND, INTERVAL '61:01.25' MINUTE TO SECOND, INTERVAL '36' HOUR",
             col(DS, DS, DS, DS, DS),
             [["1 02:03:04.500", "0 12:30:00.000", "0 00:01:30.000", "0 01:01:01.250", "1 12:00:00.000"]]),
            ("SELECT -INTERVAL '2' MONTH, -(INTERVAL '1' DAY), INTERVAL '1' DAY + INTERVAL '2' HOUR, "
             "INTERVAL '1' YEAR - INTERVAL '13' MONTH", col(YM, DS, DS, YM),
             [["-0-2", "-1 00:00:00.000", "1 02:00:00.000", "-0-1"]]),
            ("SELECT INTERVAL '1' DAY = INTERVAL '24' HOUR, INTERVAL '9' DAY < INTERVAL '10' DAY, "
             "(INTERVAL '1' MONTH) > INTERVAL '1' YEAR", col("boolean", "boolean", "boolean"),
             [["true", "true", "false"]]),
            ("SELECT INTERVAL '36' HOUR BETWEEN INTERVAL '1' DAY AND INTERVAL '2' DAY, "
             "INTERVAL '36' HOUR IN (INTERVAL '1 12:00:00' DAY TO SECOND)", col("boolean", "boolean"),
             [["true", "true"]]),
            ("SELECT typeof(INTERVAL '1' DAY), CAST(INTERVAL '1' MONTH AS varchar), "
             "EXTRACT(DAY FROM DATE '2024-01-31' + INTERVAL '1' DAY)", col("varchar", "varchar", "bigint"),
             [["interval day to second", "0-1", "1"]]),
            ("SELECT INTERVAL 'x' DAY", "INVALID_LITERAL: line 1:8: 'x' is not a valid INTERVAL literal"),
            ("SELECT INTERVAL '1' YEAR TO DAY", "INVALID_LITERAL: line 1:8: '1' is not a valid INTERVAL literal"),
            ("SELECT INTERVAL '1' + 1", "SYNTAX_ERROR: line 1:21: mismatched input '+'. Expecting: 'DAY', 'HOUR', "
                                        "'MINUTE', 'MONTH', 'SECOND', 'YEAR'"),
            ("SELECT INTERVAL '1' DAY TO", "SYNTAX_ERROR: line 1:27: mismatched input '<EOF>'. Expecting: 'DAY', "
                                           "'HOUR', 'MINUTE', 'MONTH', 'SECOND', 'YEAR'"),
            ("SELECT INTERVAL '1' DAY - INTERVAL '1' MONTH",
             "TYPE_MISMATCH: line 1:25: Cannot apply operator: interval day to second - interval year to month"),
            ("SELECT INTERVAL '1' DAY = INTERVAL '1' MONTH",
             "TYPE_MISMATCH: line 1:25: Cannot apply operator: interval day to second = interval year to month"),
            ("SELECT INTERVAL '1' DAY + 2",
             "TYPE_MISMATCH: line 1:25: Cannot apply operator: interval day to second + integer"),
            ("SELECT INTERVAL '1' DAY - DATE '2024-01-01'",
             "TYPE_MISMATCH: line 1:25: Cannot apply operator: interval day to second - date"),
            # What the emulator does not compute fails naming the form.
            ("SELECT d - INTERVAL '1' DAY * 2 FROM tdt",
             "NOT_SUPPORTED: line 1:29: interval day to second * integer is not computed by the emulator"),
            ("SELECT sum((ts - d)) FROM tnone",
             "NOT_SUPPORTED: line 1:8: sum of an interval is not computed by the emulator"),
            ("CREATE TABLE tiv AS SELECT INTERVAL '1' DAY AS x",
             "NOT_SUPPORTED: Unsupported Hive type: interval day to second"),
        ])

    def test_the_fields_of_an_interval_are_those_of_its_kind_with_its_sign(self):
        B = "bigint"
        self.check([
            ("SELECT extract(day FROM ts - d), extract(hour FROM (ts - d)), day(ts - d), hour((ts) - (d)), "
             "minute(d - ts), second(d - ts), millisecond(ts - d) FROM tdt ORDER BY id", col(B, B, B, B, B, B, B),
             [["0", "0", "0", "0", "0", "0", "0"], ["-25", "-13", "-25", "-13", "59", "59", "-750"],
              [None, None, None, None, None, None, None]]),
            ("SELECT extract(day FROM ts - d), day(ts - d) FROM tnone", col(B, B), []),
            ("SELECT extract(hour FROM INTERVAL '3' HOUR), extract(year FROM INTERVAL '1-2' YEAR TO MONTH), "
             "minute(INTERVAL '90' MINUTE), month(INTERVAL '14' MONTH), year(INTERVAL '14' MONTH), "
             "second(INTERVAL '61.5' SECOND), extract(month FROM -INTERVAL '14' MONTH), "
             "extract(second FROM INTERVAL '1 02:03:04.5' DAY TO SECOND)", col(B, B, B, B, B, B, B, B),
             [["3", "1", "30", "2", "1", "1", "-2", "4"]]),
            ("SELECT extract(day FROM CAST(NULL AS date) - d), day(max(ts) - min(d)) FROM tnone", col(B, B),
             [[None, None]]),
            ("SELECT id FROM tdt WHERE hour(ts - d) = -13 AND extract(day FROM (ts - d)) = -25", [("id", "integer")],
             [["2"]]),
            ("PREPARE tf FROM SELECT day(? - d), extract(hour FROM ts - ?) FROM tdt WHERE id = 2", 0),
            ("EXECUTE tf USING TIMESTAMP '2024-02-01 06:00:00', DATE '2024-01-05'", col(B, B), [["1", "10"]]),
            ("EXECUTE tf USING CAST(NULL AS timestamp), CAST(NULL AS date)", col(B, B), [[None, None]]),
            # A field an interval of its kind has not, as the service refuses it.
            ("SELECT extract(year FROM INTERVAL '3' HOUR)",
             "TYPE_MISMATCH: line 1:26: Cannot extract YEAR from interval day to second"),
            ("SELECT extract(day FROM (INTERVAL '1' YEAR)) FROM tnone",
             "TYPE_MISMATCH: line 1:26: Cannot extract DAY from interval year to month"),
            ("SELECT extract(quarter FROM ts - d) FROM tnone",
             "TYPE_MISMATCH: line 1:32: Cannot extract QUARTER from interval day to second"),
            ("SELECT extract(hour FROM d) FROM tdt", "TYPE_MISMATCH: line 1:26: Cannot extract HOUR from date"),
            ("SELECT extract(day FROM 'x')", "TYPE_MISMATCH: line 1:25: Cannot extract DAY from varchar(1)"),
            ("SELECT extract(day FROM NULL)", "TYPE_MISMATCH: line 1:25: Cannot extract DAY from unknown"),
            ("SELECT extract(millisecond FROM ts) FROM tdt",
             "SYNTAX_ERROR: line 1:8: Invalid EXTRACT field: millisecond"),
            ("SELECT year(ts - d) FROM tnone",
             "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (interval day to second) for function year"),
            ("SELECT id FROM tdt WHERE day((INTERVAL '1' MONTH)) = 1",
             "FUNCTION_NOT_FOUND: line 1:26: Unexpected parameters (interval year to month) for function day"),
            ("SELECT day_of_week(ts - d) FROM tdt",
             "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (interval day to second) for function day_of_week"),
            ("SELECT year(TIME '10:00:00')",
             "FUNCTION_NOT_FOUND: line 1:8: Unexpected parameters (time) for function year"),
            # A clock's field of a date is that day's midnight's; of NULL, NULL.
            ("SELECT hour(d), year(NULL) FROM tdt WHERE id = 1", col(B, B), [["0", None]]),
        ])

    def test_at_time_zone_utc_is_the_moment_with_its_zone_binding_closer_than_any_operator(self):
        TZ, TTZ = "timestamp with time zone", "time with time zone"
        self.check([
            ("SELECT TIMESTAMP '2024-01-01 00:00:00' AT TIME ZONE 'UTC' + INTERVAL '1' HOUR",
             [("_col0", TZ)], [["2024-01-01 01:00:00.000 UTC"]]),
            ("SELECT (TIMESTAMP '2024-01-01 00:00:00' AT TIME ZONE 'UTC') + (INTERVAL '1' HOUR), "
             "-INTERVAL '1' DAY + ts AT TIME ZONE 'Etc/UTC', TIME '23:30:00' AT TIME ZONE 'gmt' + INTERVAL '1' HOUR, "
             "typeof(ts AT TIME ZONE 'Z') FROM tdt ORDER BY id", col(TZ, TZ, TTZ, "varchar"),
             [["2024-01-01 01:00:00.000 UTC", "2024-01-01 00:00:00.000 UTC", "00:30:00.000+00:00", TZ],
              ["2024-01-01 01:00:00.000 UTC", "2024-01-04 10:00:00.250 UTC", "00:30:00.000+00:00", TZ],
              ["2024-01-01 01:00:00.000 UTC", None, "00:30:00.000+00:00", TZ]]),
            ("SELECT ts AT TIME ZONE 'UTC', (ts) AT TIME ZONE 'UTC' AS z FROM tnone", col(TZ)[:1] + [("z", TZ)], []),
            ("SELECT max(ts AT TIME ZONE 'UTC'), min(ts) AT TIME ZONE 'UTC' FROM tnone", col(TZ, TZ), [[None, None]]),
            ("SELECT id FROM tdt WHERE ts AT TIME ZONE 'UTC' > TIMESTAMP '2024-01-03 00:00:00' AT TIME ZONE 'UTC' "
             "ORDER BY ts AT TIME ZONE 'UTC' DESC", [("id", "integer")], [["2"]]),
            ("SELECT date_diff('hour', ts AT TIME ZONE 'UTC', current_timestamp) > 0, "
             "hour(ts AT TIME ZONE 'UTC'), CAST(ts AT TIME ZONE 'UTC' AS varchar) FROM tdt WHERE id = 2",
             col("boolean", "bigint", "varchar"), [["true", "10", "2024-01-05 10:00:00.250 UTC"]]),
            ("SELECT extract(timezone_hour FROM ts AT TIME ZONE 'UTC'), extract(timezone_minute FROM current_timestamp)"
             " FROM tdt WHERE id = 1", col("bigint", "bigint"), [["0", "0"]]),
            ("PREPARE tz FROM SELECT ? AT TIME ZONE 'UTC' + INTERVAL '1' DAY", 0),
            ("EXECUTE tz USING TIMESTAMP '2024-01-31 12:00:00'", [("_col0", TZ)], [["2024-02-01 12:00:00.000 UTC"]]),
            # A value with a time zone is no table's column.
            ("CREATE TABLE ttz AS SELECT ts AT TIME ZONE 'UTC' AS z FROM tdt",
             "NOT_SUPPORTED: Unsupported Hive type: timestamp with time zone"),
            ("SELECT d AT TIME ZONE 'UTC' FROM tdt", "TYPE_MISMATCH: line 1:8: Type of value must be a time or "
                                                     "timestamp with or without time zone (actual date)"),
            ("SELECT d + INTERVAL '1' DAY AT TIME ZONE 'UTC' FROM tnone", "TYPE_MISMATCH: line 1:12: Type of value "
             "must be a time or timestamp with or without time zone (actual interval day to second)"),
            ("EXECUTE tz USING NULL", "TYPE_MISMATCH: line 1:8: Type of value must be a time or timestamp with or "
                                      "without time zone (actual unknown)"),
            ("SELECT ts AT TIME ZONE ? FROM tdt",
             "SYNTAX_ERROR: line 1:24: mismatched input '?'. Expecting: 'INTERVAL', <string>"),
            # Another zone than UTC is not computed, and fails naming the form.
            ("SELECT ts AT TIME ZONE 'Europe/Berlin' FROM tnone",
             "NOT_SUPPORTED: line 1:11: AT TIME ZONE 'Europe/Berlin' is not computed by the emulator (it computes the "
             "zone UTC only)"),
            ("SELECT (ts AT TIME ZONE INTERVAL '2' HOUR) FROM tdt",
             "NOT_SUPPORTED: line 1:12: AT TIME ZONE INTERVAL '2' HOUR is not computed by the emulator (it "
             "computes the zone UTC only)"),
        ])

    def test_moved_moments_select_aggregate_and_store_their_values(self):
        self.check([
            ("SELECT id FROM tdt WHERE d + INTERVAL '1' DAY = DATE '2024-02-01'", [("id", "integer")], [["2"]]),
            ("SELECT id FROM tdt WHERE (d + INTERVAL '1' DAY) = (DATE '2024-01-03')", [("id", "integer")], [["1"]]),
            ("SELECT id FROM tdt WHERE d BETWEEN DATE '2024-01-01' AND DATE '2024-01-30' + INTERVAL '1' DAY "
             "ORDER BY id", [("id", "integer")], [["1"], ["2"]]),
            ("SELECT id FROM tdt WHERE ts > TIMESTAMP '2024-01-05 00:00:00' + INTERVAL '10' HOUR",
             [("id", "integer")], [["2"]]),
            ("SELECT id FROM tdt WHERE d > current_date - INTERVAL '7' DAY", [("id", "integer")], []),
            ("SELECT max(d) + INTERVAL '1' DAY, min(ts) - INTERVAL '1' MONTH FROM tdt", col(D, TS),
             [["2024-02-01", "2023-12-02 00:00:00.000"]]),
            ("SELECT max(d) + INTERVAL '1' DAY FROM tnone", [("_col0", D)], [[None]]),
            ("SELECT d + INTERVAL '1' MONTH AS m, count(*) FROM tdt GROUP BY d + INTERVAL '1' MONTH ORDER BY 1",
             [("m", D), ("_col1", "bigint")], [["2024-02-02", "1"], ["2024-02-29", "1"], [None, "1"]]),
            ("CREATE TABLE tins (id integer, x double, d date, ts timestamp)", 0),
            ("INSERT INTO tins VALUES (5, 1.0E0, DATE '2024-01-31' + INTERVAL '1' DAY, "
             "TIMESTAMP '2024-01-31 12:00:00' + INTERVAL '1' MONTH)", 1),
            ("INSERT INTO tins SELECT id, 2.0E0, d - INTERVAL '1' YEAR, ts - INTERVAL '1' DAY FROM tdt", 3),
            ("INSERT INTO tins SELECT id, 3.0E0, d, ts FROM tnone WHERE d + INTERVAL '1' DAY > d", 0),
            ("SELECT id, d, ts FROM tins ORDER BY id", [("id", "integer"), ("d", D), ("ts", TS)],
             [["1", "2023-01-02", "2024-01-01 00:00:00.000"], ["2", "2023-01-31", "2024-01-04 10:00:00.250"],
              ["3", None, None], ["5", "2024-02-01", "2024-02-29 12:00:00.000"]]),
            ("PREPARE tp FROM SELECT ? + INTERVAL '1' MONTH, id FROM tdt WHERE d - INTERVAL '1' DAY > ?", 0),
            ("EXECUTE tp USING DATE '2024-01-31', DATE '2024-01-02'", [("_col0", D), ("id", "integer")],
             [["2024-02-29", "2"]]),
            ("EXECUTE tp USING DATE '2024-01-31', NULL", [("_col0", D), ("id", "integer")], []),
        ])

    def test_a_date_beside_a_time_stamp_is_that_day_at_midnight(self):
        self.check([
            ("SELECT d FROM tdt UNION SELECT ts FROM tdt ORDER BY 1", [("d", TS)],
             [["2024-01-02 00:00:00.000"], ["2024-01-05 10:00:00.250"], ["2024-01-31 00:00:00.000"], [None]]),
            ("SELECT DATE '2024-01-02' UNION SELECT TIMESTAMP '2024-01-02 00:00:00'", [("_col0", TS)],
             [["2024-01-02 00:00:00.000"]]),
            ("(SELECT ts AS x FROM tdt WHERE id = 2) UNION ALL (SELECT d FROM tdt WHERE id = 2)", [("x", TS)],
             [["2024-01-05 10:00:00.250"], ["2024-01-31 00:00:00.000"]]),
            ("SELECT * FROM (SELECT d FROM tnone UNION ALL SELECT ts FROM tnone) x", [("d", TS)], []),
            ("SELECT d FROM tdt INTERSECT SELECT ts FROM tdt ORDER BY 1", [("d", TS)], [["2024-01-02 00:00:00.000"], [None]]),
            ("SELECT CASE WHEN id = 1 THEN d ELSE ts END, coalesce(d, ts), if(id = 2, d, ts), nullif(ts, d) "
             "FROM tdt ORDER BY id", col(TS, TS, TS, TS),
             [["2024-01-02 00:00:00.000", "2024-01-02 00:00:00.000", "2024-01-02 00:00:00.000", None],
              ["2024-01-05 10:00:00.250", "2024-01-31 00:00:00.000", "2024-01-31 00:00:00.000",
               "2024-01-05 10:00:00.250"], [None, None, None, None]]),
            ("SELECT DATE '2024-01-01' = TIMESTAMP '2024-01-01 00:00:00', DATE '2024-01-01' < TIMESTAMP "
             "'2024-01-01 00:00:00', (DATE '2024-01-02') > (TIMESTAMP '2024-01-01 23:59:59.999')",
             col("boolean", "boolean", "boolean"), [["true", "false", "true"]]),
            ("SELECT id FROM tdt WHERE d IS NOT DISTINCT FROM ts ORDER BY id", [("id", "integer")], [["1"], ["3"]]),
            ("SELECT a.id, b.id FROM tdt a JOIN tdt b ON a.d = b.ts", [("id", "integer"), ("id", "integer")],
             [["1", "1"]]),
            ("SELECT id FROM tdt WHERE d IN (TIMESTAMP '2024-01-02 00:00:00', NULL)", [("id", "integer")], [["1"]]),
            ("SELECT id FROM tdt WHERE ts BETWEEN DATE '2024-01-02' AND DATE '2024-01-05' ORDER BY id",
             [("id", "integer")], [["1"]]),
            ("SELECT id FROM tdt WHERE d >= ts ORDER BY id", [("id", "integer")], [["1"], ["2"]]),
            ("SELECT a.id FROM tnone a JOIN tdt b ON a.d = b.ts", [("id", "integer")], []),
            ("SELECT d FROM tdt EXCEPT SELECT ts FROM tdt", [("d", TS)], [["2024-01-31 00:00:00.000"]]),
            ("SELECT * FROM (VALUES (DATE '2024-01-02'), (TIMESTAMP '2024-01-02 00:00:00')) t(x) "
             "WHERE x = TIMESTAMP '2024-01-02 00:00:00'", [("x", TS)],
             [["2024-01-02 00:00:00.000"], ["2024-01-02 00:00:00.000"]]),
            ("SELECT coalesce((SELECT max(d) FROM tdt), ts), CASE d WHEN ts THEN 1 ELSE 0 END FROM tdt WHERE id < 3 "
             "ORDER BY id", col(TS, "integer"), [["2024-01-31 00:00:00.000", "1"], ["2024-01-31 00:00:00.000", "0"]]),
            ("SELECT id FROM tdt WHERE ts = (SELECT min(d) FROM tdt)", [("id", "integer")], [["1"]]),
            ("PREPARE tq FROM SELECT id FROM tdt WHERE ts = ?", 0),
            ("EXECUTE tq USING DATE '2024-01-02'", [("id", "integer")], [["1"]]),
        ])


if __name__ == "__main__":
    unittest.main()
