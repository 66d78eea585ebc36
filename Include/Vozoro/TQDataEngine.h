#ifndef VIREO_VOZORO_TQDATAENGINE_H
#define VIREO_VOZORO_TQDATAENGINE_H

#include <string>
#include <vector>

#include "RUR/RURDataEngine.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    class TQClient;
    class TQStatement;
    struct VozoroSettings;

    // The data engine of one statement. It parses no SQL: Prepare rewrites
    // the ODBC escapes, cleans the text, sorts it by its first keyword and
    // hands it to a new query executor, which decides what runs when.
    class TQDataEngine : public RUR::RURDataEngine
    {
    public:
        // What the first keyword makes of a statement.
        enum StatementKind
        {
            // SELECT, WITH, USING, VALUES, EXPLAIN, or "(" and SELECT, WITH
            // or VALUES after one "(" or more: columns known in advance.
            KIND_QUERY,
            // PREPARE, DEALLOCATE: always run directly, a row count.
            KIND_SERVER_PREPARATION,
            // EXECUTE: described at its preparation, run at each execution.
            KIND_EXECUTION,
            // DESCRIBE, SHOW.
            KIND_OTHER_WITH_ROWS,
            // INSERT, UPDATE, DELETE, MERGE: a row count of the rows changed.
            KIND_DATA_CHANGE,
            // Any other (CREATE, DROP, ALTER, ...): a row count, which counts
            // changed rows only where the service reports some.
            KIND_ROW_COUNT
        };

        // The text an executor receives and how it is to be run.
        struct PreparedText
        {
            // UTF-8.
            std::string m_text;
            StatementKind m_kind;
            bool m_isQuery;
            bool m_isRowCount;
            bool m_isDirectExecution;
            // "?" anywhere in the cleaned text, literals included.
            bool m_hasParameters;
            vireo_int32 m_numParameters;
        };

        // The table types of a table-types call when "TableTypesList" is empty.
        static const std::vector<Support::vireo_wstring> DEFAULT_TABLE_TYPE_LIST;

        // in_statement is a TQStatement and outlives the engine.
        TQDataEngine(RUR::IStatement* in_statement, const std::string& in_catalog);

        ~TQDataEngine() override;

        // Errors of the escape rewriting and of the executor's construction
        // (which may run the statement) propagate. The flag is not used.
        Support::AutoPtr<RUR::IQueryExecutor> Prepare(const Support::vireo_wstring& in_sqlText,
                                                      bool in_flag) override;

        // The source of one catalog function: the catalog sources over the
        // connection's client, the type table, the table types, and an empty
        // source for the catalog functions Vozoro has no rows for.
        Support::AutoPtr<RUR::RURMetadataSource> MakeNewMetadataTable(
            RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
            const std::vector<RUR::RURMetadataFilter*>& in_filters, const Support::vireo_wstring& in_escape,
            const Support::vireo_wstring& in_identifierQuote, bool in_isMetadataID) override;

        // Prepare's escape rewriting, clean-up and classification, in their
        // order; in_log receives the text after the escapes at debug level.
        static PreparedText CleanAndClassify(const Support::vireo_wstring& in_sqlText,
                                             vireo_int32 in_stringColumnLength, bool in_isDirectExecution,
                                             Support::ILogger* in_log);

        // The kind of a cleaned text by its case-insensitive keyword prefix.
        static StatementKind Classify(const std::string& in_text);

        // Whether a cleaned text may change data or the catalog: anything but
        // a query, DESCRIBE or SHOW, and EXPLAIN ANALYZE, which runs the
        // statement it explains.
        static bool MayChangeData(const std::string& in_text);

        // The same of a text whose kind is known.
        static bool MayChangeData(StatementKind in_kind, const std::string& in_text);

    private:
        TQStatement* m_tqStatement;
        TQClient& m_client;
        VozoroSettings& m_settings;
        std::string m_catalog;
        vireo_int32 m_numParameters;
    };
}
}

#endif
