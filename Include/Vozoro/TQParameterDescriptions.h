#ifndef VIREO_VOZORO_TQPARAMETERDESCRIPTIONS_H
#define VIREO_VOZORO_TQPARAMETERDESCRIPTIONS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"
#include "Vozoro/TQRowCounts.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    class TQClient;
    class TQComparedColumns;
    class TQInsertTarget;
    struct TQColumnMetadata;
    struct TQExecutionContext;
    struct VozoroSettings;

    // What SQLDescribeParam answers for the markers of one preparation. The
    // service describes no parameter, so the driver answers what it can
    // know, never the application's binding (pyodbc sizes its arrays and
    // scales its values by the answer, also after it bound the statement
    // itself):
    //
    //   a marker that is a whole value of an INSERT ... VALUES statement or
    //   of an INSERT ... SELECT's list (TQInsertTarget) or the value an
    //   UPDATE's SET gives a column, or that a statement compares with one
    //   column of a table it reads, or of a derived table that takes it from
    //   one (TQComparedColumns: WHERE id = ?, flag = ?, ts > ?, id IN (?, ?),
    //   n BETWEEN ? AND ?, s LIKE ?, id IS DISTINCT FROM ?, CASE id WHEN ?,
    //   coalesce(id, ?), (id, flag) = (?, ?)), or a derived table's column
    //   cast to a type, or a CASE's result whose other results agree on one
    //   type (THEN ? ELSE 0: an integer)
    //       the column (or the type), as SQLColumns reports it: its type,
    //       size and digits, SQL_NULLABLE; a text or binary column whose
    //       type gives it no
    //       length (varchar, string, varbinary, complex types and types the
    //       driver does not know) has the size 0, unknown, since it takes
    //       values of any length: pyodbc's fast_executemany sends those by
    //       data at execution. PDO, node's odbc and Perl's DBD::ODBC bind
    //       the type they are told: the value goes out as the column's
    //       literal (INTEGER '5'), which the service compares with the
    //       column, where text (CAST('5' AS CHAR(1))) is a type mismatch to
    //       it
    //   a marker that stands where a query's row count does (LIMIT ?,
    //   OFFSET ?, FETCH FIRST ? ROWS; TQRowCounts)
    //       SQL_BIGINT of 19 digits, SQL_NO_NULLS: the service takes a whole
    //       number of 0 or more there, and no NULL
    //   any other marker (SELECT ?, a function's argument, a comparison
    //   with an expression or with a column of a derived table of unknown
    //   columns), or every one whose columns cannot be read
    //       SQL_VARCHAR of the size 0, unknown, and 9 digits, nullability
    //       unknown: the marker takes a value of any type and length, which
    //       the service types by the literal sent. pyodbc's
    //       fast_executemany and PHP's PDO bind the size they are told, so any
    //       size refused every longer text (22001); of size 0 pyodbc sends
    //       texts by data at execution, and PDO, node's odbc and R's odbc
    //       bind no limit. The digits keep a time stamp's whole fraction and a
    //       decimal's up to 9 digits where pyodbc scales its values by them
    //
    // The text is read and the columns are looked up at the first
    // description, one catalog lookup of each table a marker's column may be
    // in (the INSERT's table, where a marker fills one of its columns; for a
    // query, the table that qualifies the column, or the tables of the query
    // the marker is in) through the road
    // SQLColumns takes; a failed lookup is logged and gives the markers of
    // that table the second answer, and a cancelled one raises the cancel
    // and is tried again at the next description. Nothing is looked up for
    // any other marker or statement.
    class TQParameterDescriptions
    {
    public:
        struct Description
        {
            vireo_int16 m_type;
            vireo_uint64 m_size;
            vireo_int16 m_digits;
            vireo_int16 m_nullable;
        };

        // The fraction digits of the description of a marker of no known
        // column: a time stamp's nanoseconds.
        static constexpr vireo_int16 UNKNOWN_DIGITS = 9;

        // The size of a column that takes values of any length.
        static constexpr vireo_uint64 UNKNOWN_SIZE = 0;

        // in_text is the cleaned text of the preparation, in_catalog the
        // statement's; the client, settings and log outlive this. Nothing is
        // sent.
        TQParameterDescriptions(TQClient& in_client, const VozoroSettings& in_settings, Support::ILogger* in_log,
                                const std::string& in_text, vireo_int32 in_numParameters,
                                const std::string& in_catalog);

        // Marker in_number, from 1 to the preparation's count; the lookup
        // runs in io_call, the context the statement's cancel reaches.
        Description Describe(TQExecutionContext& io_call, vireo_uint16 in_number);

        // Whether marker in_number was described by the column a query
        // compares it with, or by a CASE's other results (not an INSERT's or
        // an UPDATE's target): a value
        // that the type described cannot hold then goes as a wider type of
        // its kind, the width the value needs (5.5, described as an
        // integer, as DECIMAL '5.5'; 'united-states' as a varchar(2) as its
        // own 13 characters), so that the comparison is the application's.
        // False before the first description.
        bool MayWiden(vireo_uint16 in_number) const;

        // Whether marker in_number stands where a row count does: its value,
        // of any type, is judged by the row count's own rule
        // (TQDataEngineUtils::ConstructParameterList). Known from the
        // preparation on, without any lookup.
        bool IsRowCount(vireo_uint16 in_number) const;

        // The description of a column, as SQLColumns reports it.
        static Description DescribeColumn(const TQColumnMetadata& in_column);

        static Description DescribeUnknown();

        // A row count's: a BIGINT that takes no NULL.
        static Description DescribeRowCount();

        // The digits of a BIGINT.
        static constexpr vireo_uint64 ROW_COUNT_SIZE = 19;

        // The description of a column of type in_typeText ("decimal(10,2)"),
        // as SQLColumns reports such a column (text of no length for a type
        // the driver does not know).
        static Description DescribeType(const std::string& in_typeText, const VozoroSettings& in_settings);

    private:
        // The columns of each table read for a preparation, by its name's
        // parts; null for one that could not be read.
        typedef std::map<std::vector<std::string>, std::unique_ptr<Support::AutoVector<TQColumnMetadata>>>
            ReadTables;

        // Fills m_descriptions: the columns of an INSERT's table or of the
        // tables a query compares, or unknown markers when the text is none
        // or the columns cannot be read.
        void ReadColumns(TQExecutionContext& io_call);

        void DescribeInsert(TQExecutionContext& io_call, const TQInsertTarget& in_target, ReadTables& io_read,
                            std::vector<Description>& io_descriptions);

        void DescribeCompared(TQExecutionContext& io_call, const TQComparedColumns& in_compared, ReadTables& io_read,
                              std::vector<Description>& io_descriptions, std::vector<bool>& io_isCompared);

        // The columns of the table of in_parts, each table looked up once;
        // null when they cannot be read.
        const Support::AutoVector<TQColumnMetadata>* ColumnsOf(TQExecutionContext& io_call,
                                                               const std::vector<std::string>& in_parts,
                                                               ReadTables& io_read);

        // The columns of the table of in_parts (one to three name parts, the
        // table's last); false, logged, when they cannot be read.
        bool LookUpColumns(TQExecutionContext& io_call, const std::vector<std::string>& in_parts,
                           Support::AutoVector<TQColumnMetadata>& out_columns);

        TQClient& m_client;
        const VozoroSettings& m_settings;
        Support::ILogger* m_log;
        std::string m_catalog;
        // Empty for a text without markers.
        std::string m_text;
        vireo_int32 m_numParameters;
        // The row count of each marker, as TQRowCounts::Find gives them.
        std::vector<TQRowCounts::Clause> m_rowCounts;
        bool m_isRead;
        // One per marker once read.
        std::vector<Description> m_descriptions;
        // Of each marker once read: described by a compared column.
        std::vector<bool> m_isCompared;
    };
}
}

#endif
