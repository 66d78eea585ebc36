#ifndef VIREO_TESTS_TESTSTORETABLETEMPLATE_H
#define VIREO_TESTS_TESTSTORETABLETEMPLATE_H

#include "SQLEngine/RURExt/ITableTemplate.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    class TestEngineStore;
    class TestRowTable;

    // A table under creation that CREATE TABLE ... AS SELECT fills: the
    // rows go into a new table of rows, which joins the store at Finish (the
    // template hands its reference over).
    // A statement that fails before Finish leaves the store without it.
    class TestStoreTableTemplate : public SQLEngine::ITableTemplate
    {
    public:
        TestStoreTableTemplate(TestEngineStore& io_store, const Support::SharedPtr<TestRowTable>& in_table);

        ~TestStoreTableTemplate() override;

        void Finish() override;

        void AppendRow() override;

        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                       bool in_isDefault) override;

    private:
        void FinishRow();

        TestStoreTableTemplate(const TestStoreTableTemplate&) = delete;
        TestStoreTableTemplate& operator=(const TestStoreTableTemplate&) = delete;

        TestEngineStore& m_store;
        Support::SharedPtr<TestRowTable> m_table;
        // Whether a row was appended and not yet finished.
        bool m_hasOpenRow = false;
    };
}
}

#endif
