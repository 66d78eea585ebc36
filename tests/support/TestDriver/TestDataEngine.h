#ifndef VIREO_TESTS_TESTDATAENGINE_H
#define VIREO_TESTS_TESTDATAENGINE_H

#include <stdexcept>
#include <string>
#include <vector>

#include "RUR/IConnection.h"
#include "RUR/IDataEngine.h"
#include "RUR/IResult.h"
#include "RUR/ResultType.h"
#include "Support/ErrorException.h"
#include "support/TestDriver/ScriptedQueryExecutor.h"
#include "support/TestDriver/TestScript.h"

namespace Vireo
{
namespace TestDriver
{
    // A result without columns: a result set or a row count.
    class TestRURResult : public RUR::IResult
    {
    public:
        using RUR::IResult::GetRowCount;
        using RUR::IResult::RetrieveData;

        explicit TestRURResult(RUR::ResultType in_type, bool in_hasCount = false,
                               vireo_uint64 in_count = 0) :
            m_type(in_type),
            m_hasCount(in_hasCount),
            m_count(in_count)
        {
        }

        vireo_uint32 BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&) override
        {
            return 0;
        }
        void CloseCursor() override {}
        void SetDataNeeded(vireo_uint16, bool) override {}
        bool GetDataNeeded(vireo_uint16) override { return false; }
        void MarkCell(vireo_uint16) override {}
        RUR::ResultType GetResultType() override { return m_type; }
        bool HasRowCount() override { return m_hasCount; }
        bool GetRowCount(vireo_uint64& out_rowCount) override
        {
            out_rowCount = m_count;
            return m_hasCount;
        }
        RUR::IColumns* GetSelectColumns() override { return nullptr; }
        bool IsBulkFetchSupported(std::set<vireo_uint32>&) override { return false; }
        void SetCursorType(RUR::RURCursorType) override {}
        void SetFetchRowsetSize(vireo_uint32) override {}
        bool Move(RUR::RURDirection, vireo_int32) override { return false; }

    private:
        const RUR::ResultType m_type;
        const bool m_hasCount;
        const vireo_uint64 m_count;
    };

    // What the data engines of one statement were asked.
    struct DataEngineJournal
    {
        int m_engines = 0;
        std::vector<std::string> m_preparedTexts;
        std::vector<int> m_tableIds;
        // The catalog arguments in UTF-8; a null argument reads "<null>".
        std::vector<std::vector<std::string>> m_arguments;
        std::vector<std::string> m_escapes;
        std::vector<std::string> m_quotes;
        std::vector<bool> m_metadataIds;
        // The data source refuses the catalog functions (HY000).
        bool m_refuseCatalogs = false;
    };

    // The data engine of the test double: it journals what it is asked and
    // answers every catalog function with an empty result set. In process,
    // queries are prepared through the statement states' query seam, so
    // Prepare gives no executor; under a test script (the loadable driver)
    // Prepare gives the scripted executor of the text, and every call is also
    // written to the record file.
    class TestDataEngine : public RUR::IDataEngine
    {
    public:
        TestDataEngine(DataEngineJournal& io_journal, RUR::IConnection& in_connection) :
            m_journal(io_journal),
            m_connection(in_connection)
        {
            ++m_journal.m_engines;
        }

        Support::AutoPtr<RUR::IResult> MakeNewMetadataResult(
            RUR::RURMetadataTableID in_tableID, const std::vector<Support::Variant>& in_arguments,
            const Support::vireo_wstring& in_escape, const Support::vireo_wstring& in_identifierQuote,
            bool in_isMetadataID) override
        {
            m_journal.m_tableIds.push_back(in_tableID);
            std::vector<std::string> arguments;
            for (const Support::Variant& argument : in_arguments)
            {
                arguments.push_back(IsNullArgument(argument)
                                        ? std::string("<null>")
                                        : argument.GetStringValue());
            }
            m_journal.m_arguments.push_back(arguments);
            m_journal.m_escapes.push_back(in_escape.GetAsUTF8());
            m_journal.m_quotes.push_back(in_identifierQuote.GetAsUTF8());
            m_journal.m_metadataIds.push_back(in_isMetadataID);
            TestRecord::WriteCatalog(in_tableID, in_arguments, in_escape, in_identifierQuote, in_isMetadataID);
            if (m_journal.m_refuseCatalogs)
            {
                throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR,
                                              Support::vireo_wstring(L"GenErr"));
            }
            return Support::AutoPtr<RUR::IResult>(new TestRURResult(RUR::RESULT_SET));
        }

        Support::AutoPtr<RUR::IQueryExecutor> Prepare(const Support::vireo_wstring& in_sqlText,
                                                      bool) override
        {
            const std::string text = in_sqlText.GetAsUTF8();
            m_journal.m_preparedTexts.push_back(text);
            TestRecord::WritePrepare(text);
            const TestScript* const script = TestScript::Get();
            if (nullptr == script)
            {
                return Support::AutoPtr<RUR::IQueryExecutor>();
            }
            const ScriptQuery* const query = script->FindQuery(text);
            if (nullptr == query)
            {
                throw std::runtime_error("the test script has no entry for \"" + text + "\"");
            }
            return Support::AutoPtr<RUR::IQueryExecutor>(new ScriptedQueryExecutor(m_connection, *query, text));
        }

        void SetDirectExecute() override {}

        Support::AutoPtr<RUR::RURMetadataSource> MakeNewMetadataTable(
            RUR::RURMetadataTableID, RUR::RURRestrictionMap&,
            const std::vector<RUR::RURMetadataFilter*>&, const Support::vireo_wstring&,
            const Support::vireo_wstring&, bool) override
        {
            return Support::AutoPtr<RUR::RURMetadataSource>();
        }

        const CatalogFunctionHelper& GetCatalogFunctionHelper() const override
        {
            throw std::logic_error("the test data engine sizes no catalog columns");
        }

        Support::AutoPtr<RUR::IResult> GetMetadataResultImplementation(
            RUR::RURMetadataTableID, RUR::RURRestrictionMap&, Support::AutoPtr<RUR::RURMetadataSource>,
            std::vector<RUR::RUROutputMetadataColumn*>&, std::vector<RUR::RURMetadataFilter*>&) override
        {
            return Support::AutoPtr<RUR::IResult>();
        }

        bool IsODBCVersion3() override { return true; }

    private:
        DataEngineJournal& m_journal;
        RUR::IConnection& m_connection;
    };
}
}

#endif
