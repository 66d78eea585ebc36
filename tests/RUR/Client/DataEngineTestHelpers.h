#ifndef VIREO_TESTS_RUR_CLIENT_DATAENGINETESTHELPERS_H
#define VIREO_TESTS_RUR_CLIENT_DATAENGINETESTHELPERS_H

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MetadataSourceTestHelpers.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURDataEngine.h"
#include "RUR/RURDriverPropertyKey.h"

namespace RURTestHelpers
{
    using namespace Vireo::RUR;
    using namespace Vireo::Support;

    // A helper whose sizing fails, as a driver's may.
    class FailingHelper : public RURDataEngine::CatalogFunctionHelper
    {
    public:
        explicit FailingHelper(IConnection& in_connection) : CatalogFunctionHelper(in_connection)
        {
        }

        vireo_uint16 GetColumnSize(RUROutputMetadataColumnTag, RURMetadataTableID) const override
        {
            throw std::runtime_error("helper failed");
        }
    };

    // The driver's side of the pipeline: rows from memory.
    class TestDataEngine : public RURDataEngine
    {
    public:
        TestDataEngine(IStatement* in_statement, IConnection& in_connection)
            : RURDataEngine(in_statement), m_failingHelper(in_connection)
        {
        }

        AutoPtr<IQueryExecutor> Prepare(const vireo_wstring&, bool) override
        {
            return AutoPtr<IQueryExecutor>();
        }

        AutoPtr<RURMetadataSource> MakeNewMetadataTable(RURMetadataTableID in_tableID,
                                                        RURRestrictionMap& in_restrictions,
                                                        const std::vector<RURMetadataFilter*>& in_filters,
                                                        const vireo_wstring&, const vireo_wstring&,
                                                        bool) override
        {
            m_askedTableID = in_tableID;
            m_restrictions = in_restrictions;
            m_filterCount = in_filters.size();
            if (m_throwInTable)
            {
                throw std::runtime_error("table failed");
            }
            if (!m_hasSource)
            {
                return AutoPtr<RURMetadataSource>();
            }
            FakeMetadataSource* source = new FakeMetadataSource(in_restrictions, m_rows);
            source->m_typeFactory = m_typeFactory;
            source->m_throwInOverrides = m_throwInOverrides;
            if (m_throwInOverrides)
            {
                source->m_typeOverrides[RUR_DATA_TYPE_COLUMN_TAG] = SQL_INTEGER;
            }
            m_source = source;
            return AutoPtr<RURMetadataSource>(source);
        }

        const CatalogFunctionHelper& GetCatalogFunctionHelper() const override
        {
            return m_failHelper ? m_failingHelper : RURDataEngine::GetCatalogFunctionHelper();
        }

        bool IsDirectExecute() const { return m_isDirectExecute; }

        std::vector<FakeRow> m_rows;
        bool m_hasSource = true;
        bool m_throwInTable = false;
        bool m_throwInOverrides = false;
        bool m_failHelper = false;
        SqlTypeMetadataFactory* m_typeFactory = nullptr;
        FakeMetadataSource* m_source = nullptr;
        RURMetadataTableID m_askedTableID = static_cast<RURMetadataTableID>(-1);
        RURRestrictionMap m_restrictions;
        std::size_t m_filterCount = 0;

    private:
        FailingHelper m_failingHelper;
    };

    class DataEngineTest : public MetadataResultTest
    {
    protected:
        void TearDown() override
        {
            m_engine.reset();
            EXPECT_EQ(0, FakeMetadataSource::s_live);
            MetadataResultTest::TearDown();
        }

        // A new engine over the environment as it is now.
        TestDataEngine& Engine(const std::vector<FakeRow>& in_rows)
        {
            m_engine.reset(new TestDataEngine(m_statement.get(), Conn()));
            m_engine->m_rows = in_rows;
            m_engine->m_typeFactory = TypeFactory();
            return *m_engine;
        }

        void SetFiltering(vireo_uint32 in_value)
        {
            m_driver->SetProperty(RUR_DRIVER_PERFORM_METADATA_FILTERING,
                                  AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        AutoPtr<IResult> Run(RURMetadataTableID in_tableID, const std::vector<Variant>& in_arguments,
                             bool in_isMetadataID = false)
        {
            return m_engine->MakeNewMetadataResult(in_tableID, in_arguments, vireo_wstring("\\"),
                                                   vireo_wstring("\""), in_isMetadataID);
        }

        std::vector<std::string> ColumnNames(IResult& in_result)
        {
            std::vector<std::string> names;
            IColumns* columns = in_result.GetSelectColumns();
            for (vireo_uint16 i = 0; i < columns->GetColumnCount(); ++i)
            {
                vireo_wstring name;
                columns->GetColumn(i)->GetName(name);
                names.push_back(Narrow(name));
            }
            return names;
        }

        std::unique_ptr<TestDataEngine> m_engine;
    };
}

#endif
