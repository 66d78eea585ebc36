#include "Vozoro/TQDataEngine.h"

#include <algorithm>
#include <memory>

#include "DriverSupport/DSCatalogOnlyMetadataSource.h"
#include "RUR/RUREmptyMetadataSource.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/RURTableTypeOnlyMetadataSource.h"
#include "Support/ILogger.h"
#include "Support/ODBCEscaper.h"
#include "Support/StartsWithCI.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQColumnsMetadataSource.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQParameterDescriptions.h"
#include "Vozoro/TQQueryCleaner.h"
#include "Vozoro/TQQueryExecutor.h"
#include "Vozoro/TQReplacer.h"
#include "Vozoro/TQRunningExecution.h"
#include "Vozoro/TQSchemaOnlyMetadataSource.h"
#include "Vozoro/TQTablesMetadataSource.h"
#include "Vozoro/TQTypeInfoMetadataSource.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    using Support::vireo_wstring;

    // SQLTables gives every table and view the type TABLE, so that is the
    // one type a filter can find.
    const std::vector<vireo_wstring> TQDataEngine::DEFAULT_TABLE_TYPE_LIST = { vireo_wstring(L"TABLE") };

    namespace
    {
        constexpr const char* DATA_ENGINE_CLASS = "TQDataEngine";

        // A restriction the map does not hold counts as an empty text.
        vireo_wstring Restriction(const RUR::RURRestrictionMap& in_restrictions, RUR::RUROutputMetadataColumnTag in_tag)
        {
            const RUR::RURRestrictionMap::const_iterator it = in_restrictions.find(in_tag);
            return (in_restrictions.end() == it) ? vireo_wstring(L"") : it->second;
        }

        struct KeywordKind
        {
            const char* m_keyword;
            TQDataEngine::StatementKind m_kind;
        };

        // Tested in this order, each as a plain prefix.
        const KeywordKind KEYWORD_KINDS[] = {
            { "SELECT", TQDataEngine::KIND_QUERY },
            { "WITH", TQDataEngine::KIND_QUERY },
            { "USING", TQDataEngine::KIND_QUERY },
            { "VALUES", TQDataEngine::KIND_QUERY },
            { "EXPLAIN", TQDataEngine::KIND_QUERY },
            { "PREPARE", TQDataEngine::KIND_SERVER_PREPARATION },
            { "DEALLOCATE", TQDataEngine::KIND_SERVER_PREPARATION },
            { "EXECUTE", TQDataEngine::KIND_EXECUTION },
            { "DESCRIBE", TQDataEngine::KIND_OTHER_WITH_ROWS },
            { "SHOW", TQDataEngine::KIND_OTHER_WITH_ROWS },
            { "INSERT", TQDataEngine::KIND_DATA_CHANGE },
            { "UPDATE", TQDataEngine::KIND_DATA_CHANGE },
            { "DELETE", TQDataEngine::KIND_DATA_CHANGE },
            { "MERGE", TQDataEngine::KIND_DATA_CHANGE },
        };

        // What may open a query term in parentheses.
        const char* const QUERY_KEYWORDS_IN_GROUPS[] = { "SELECT", "WITH", "VALUES" };
    }

    TQDataEngine::TQDataEngine(RUR::IStatement* in_statement, const std::string& in_catalog) :
        RUR::RURDataEngine(in_statement),
        m_tqStatement(static_cast<TQStatement*>(in_statement)),
        m_client(*m_tqStatement->GetConnection()->GetClient()),
        m_settings(m_tqStatement->GetSettings()),
        m_catalog(in_catalog),
        m_numParameters(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, DATA_ENGINE_CLASS, "TQDataEngine");
    }

    TQDataEngine::~TQDataEngine()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, DATA_ENGINE_CLASS, "~TQDataEngine");
    }

    TQDataEngine::StatementKind TQDataEngine::Classify(const std::string& in_text)
    {
        for (const KeywordKind& entry : KEYWORD_KINDS)
        {
            if (Support::StartsWithCI(in_text, entry.m_keyword))
            {
                return entry.m_kind;
            }
        }
        // A query in parentheses, "(SELECT ...) UNION ..." or the whole text
        // one group, is a query too: its rows come as a result set.
        const std::string::size_type first = in_text.find_first_not_of("( \t\r\n\f\v");
        if ((0 < first) && (std::string::npos != first) && ('(' == in_text[0]))
        {
            for (const char* keyword : QUERY_KEYWORDS_IN_GROUPS)
            {
                if (Support::StartsWithCI(in_text.substr(first), keyword))
                {
                    return KIND_QUERY;
                }
            }
        }
        return KIND_ROW_COUNT;
    }

    bool TQDataEngine::MayChangeData(const std::string& in_text)
    {
        return MayChangeData(Classify(in_text), in_text);
    }

    bool TQDataEngine::MayChangeData(StatementKind in_kind, const std::string& in_text)
    {
        static const std::string EXPLAIN = "EXPLAIN";
        switch (in_kind)
        {
            case KIND_QUERY:
                break;
            case KIND_OTHER_WITH_ROWS:
                return false;
            default:
                return true;
        }
        if (!Support::StartsWithCI(in_text, EXPLAIN))
        {
            return false;
        }
        const std::string::size_type option = in_text.find_first_not_of(" \t\r\n", EXPLAIN.size());
        return (std::string::npos != option) && Support::StartsWithCI(in_text.substr(option), "ANALYZE");
    }

    TQDataEngine::PreparedText TQDataEngine::CleanAndClassify(const vireo_wstring& in_sqlText,
                                                              vireo_int32 in_stringColumnLength,
                                                              bool in_isDirectExecution, Support::ILogger* in_log)
    {
        TQReplacer replacer(in_stringColumnLength, false);
        Support::ODBCEscaper escaper;
        vireo_wstring text = escaper.Apply(replacer, in_sqlText);
        PreparedText prepared;
        prepared.m_numParameters = replacer.getNumParam();
        DEBUG_LOG(in_log, TQ_LOG_COMPONENT, DATA_ENGINE_CLASS, "Prepare", "Query after escape: %s",
                  text.GetAsUTF8().c_str());

        text.Trim();
        // Not trimmed again: what the comments leave is sent as it stands.
        TQQueryCleaner::RemoveComments(text);
        TQQueryCleaner::RemoveFinalSemicolon(text);
        prepared.m_text = text.GetAsUTF8();

        const bool hasMarker = (std::string::npos != prepared.m_text.find('?'));
        // A direct execution with markers stays one: its executor creates
        // the server-side statement once the values are written, and sends
        // no probe.
        bool isDirect = in_isDirectExecution;
        prepared.m_kind = Classify(prepared.m_text);
        prepared.m_isQuery = (KIND_QUERY == prepared.m_kind);
        prepared.m_isRowCount = (KIND_SERVER_PREPARATION == prepared.m_kind) ||
                                (KIND_DATA_CHANGE == prepared.m_kind) || (KIND_ROW_COUNT == prepared.m_kind);
        // A PREPARE or DEALLOCATE always runs directly. An EXECUTE keeps its
        // road: run directly, it is only run; prepared, the service only
        // describes it, so that nothing it may change runs before SQLExecute.
        if (KIND_SERVER_PREPARATION == prepared.m_kind)
        {
            isDirect = true;
        }
        prepared.m_isDirectExecution = isDirect;
        prepared.m_hasParameters = hasMarker;
        return prepared;
    }

    Support::AutoPtr<RUR::IQueryExecutor> TQDataEngine::Prepare(const vireo_wstring& in_sqlText, bool)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, DATA_ENGINE_CLASS, "Prepare");
        const PreparedText prepared =
            CleanAndClassify(in_sqlText, m_settings.m_stringColumnLength, m_isDirectExecute, GetLog());
        m_numParameters = prepared.m_numParameters;
        // The base flag only ever goes on; a forced preparation clears it here.
        m_isDirectExecute = prepared.m_isDirectExecution;
        Support::AutoPtr<RUR::IQueryExecutor> executor(new TQQueryExecutor(
            m_tqStatement, GetLog(), prepared.m_text, prepared.m_kind, prepared.m_isDirectExecution, m_client,
            m_settings, m_catalog, prepared.m_isRowCount, prepared.m_isQuery, prepared.m_hasParameters,
            m_numParameters));
        m_tqStatement->SetParameterDescriptions(std::unique_ptr<TQParameterDescriptions>(new TQParameterDescriptions(
            m_client, m_settings, GetLog(), prepared.m_text, m_numParameters, m_catalog)));
        return executor;
    }

    Support::AutoPtr<RUR::RURMetadataSource> TQDataEngine::MakeNewMetadataTable(
        RUR::RURMetadataTableID in_tableID, RUR::RURRestrictionMap& in_restrictions,
        const std::vector<RUR::RURMetadataFilter*>&, const vireo_wstring&, const vireo_wstring&, bool)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(GetLog(), TQ_LOG_COMPONENT, DATA_ENGINE_CLASS, "MakeNewMetadataTable");
        switch (in_tableID)
        {
        case RUR::MDT_TABLE_TYPES_ONLY:
            return Support::AutoPtr<RUR::RURMetadataSource>(new RUR::RURTableTypeOnlyMetadataSource(
                in_restrictions, m_settings.m_tableTypes.empty() ? DEFAULT_TABLE_TYPE_LIST : m_settings.m_tableTypes));
        case RUR::MDT_TABLES:
            return Support::AutoPtr<RUR::RURMetadataSource>(new TQTablesMetadataSource(
                m_tqStatement, in_restrictions, m_client,
                Restriction(in_restrictions, RUR::RUR_TABLE_NAME_COLUMN_TAG)));
        case RUR::MDT_CATALOGS_ONLY:
        {
            // The statement's cancel reaches the listing's requests.
            TQExecutionContext call;
            std::vector<TQCatalog> catalogs;
            {
                const TQRunningExecution running(*m_tqStatement, call);
                m_client.GetCatalogs(call, catalogs);
            }
            // In the order of their names, as ODBC lists the tables.
            std::stable_sort(catalogs.begin(), catalogs.end(), [](const TQCatalog& in_left, const TQCatalog& in_right) {
                return in_left.m_name < in_right.m_name;
            });
            std::vector<vireo_wstring> names;
            for (const TQCatalog& catalog : catalogs)
            {
                names.push_back(vireo_wstring(catalog.m_name, Support::ENC_UTF8));
            }
            return Support::AutoPtr<RUR::RURMetadataSource>(
                new DriverSupport::DSCatalogOnlyMetadataSource(in_restrictions, names));
        }
        case RUR::MDT_SCHEMAS_ONLY:
            return Support::AutoPtr<RUR::RURMetadataSource>(
                new TQSchemaOnlyMetadataSource(m_tqStatement, in_restrictions, m_client));
        case RUR::MDT_COLUMNS:
            return Support::AutoPtr<RUR::RURMetadataSource>(new TQColumnsMetadataSource(
                m_tqStatement, in_restrictions, m_client,
                Restriction(in_restrictions, RUR::RUR_TABLE_NAME_COLUMN_TAG)));
        case RUR::MDT_TYPE_INFO:
            return Support::AutoPtr<RUR::RURMetadataSource>(
                new TQTypeInfoMetadataSource(in_restrictions, GetLog(), m_settings));
        default:
            return Support::AutoPtr<RUR::RURMetadataSource>(new RUR::RUREmptyMetadataSource(in_restrictions));
        }
    }
}
}
