#ifndef VIREO_TESTS_SQLENGINE_AEDATASOURCEFAKES_H
#define VIREO_TESTS_SQLENGINE_AEDATASOURCEFAKES_H

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RUR/RURResultSetColumns.h"
#include "RUR/RURResults.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

// A procedure and a pass-through query of the engine tests' data source.
namespace EngineTestHelpers
{
    // One parameter of a test procedure.
    struct TestParameterSpec
    {
        Vireo::RUR::RURParameterType m_type;
        vireo_uint16 m_number;
        bool m_hasDefault;
        vireo_int16 m_sqlType;
    };

    // A procedure with parameters (or none) and results: none of its own
    // (the default row count), one result set, one row count, or two.
    class TestProcedure : public Vireo::SQLEngine::RURExtProcedure,
                          public Vireo::TestSqlEngine::LiveCounted<TestProcedure>
    {
    public:
        enum Results
        {
            NO_RESULTS,
            RESULT_SET,
            ROW_COUNT,
            TWO_RESULTS
        };

        TestProcedure(const std::string& in_name, const std::vector<TestParameterSpec>* in_parameters,
                      Results in_results) :
            RURExtProcedure(Vireo::Support::vireo_wstring(), Vireo::Support::vireo_wstring(),
                            Vireo::Support::vireo_wstring::CreateFromUTF8(in_name)),
            m_hasParameters(nullptr != in_parameters)
        {
            if (m_hasParameters)
            {
                for (const TestParameterSpec& spec : *in_parameters)
                {
                    m_parameters.push_back(new Vireo::SQLEngine::RURExtParameterMetadata(
                        spec.m_type, spec.m_number, spec.m_hasDefault,
                        Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata>(
                            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                                ->CreateNewSqlTypeMetadata(spec.m_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED))));
                }
            }
            SetResults(in_results);
        }

        ~TestProcedure() override
        {
            for (Vireo::SQLEngine::RURExtParameterMetadata* parameter : m_parameters)
            {
                delete parameter;
            }
        }

        const std::vector<Vireo::SQLEngine::RURExtParameterMetadata*>* GetParameters() override
        {
            return m_hasParameters ? &m_parameters : nullptr;
        }

        // The tests here only build calls.
        void Execute(std::vector<Vireo::SQLEngine::RURExtParameterValue>&) override
        {
        }

        // A result set has the columns x INTEGER and y VARCHAR.
        void SetResults(Results in_results)
        {
            m_ownResults.Reset(nullptr);
            if (NO_RESULTS == in_results)
            {
                return;
            }
            Vireo::Support::AutoPtr<Vireo::RUR::RURResults> results(new Vireo::RUR::RURResults());
            for (int i = 0; i < ((TWO_RESULTS == in_results) ? 2 : 1); ++i)
            {
                if (ROW_COUNT == in_results)
                {
                    results->AddResult(new Vireo::RUR::RURSimpleRowCountResult(1));
                }
                else
                {
                    results->AddResult(new Vireo::TestSqlEngine::TestDataSourceTable(
                        "", "", "r", { Vireo::TestSqlEngine::TypedColumn("x", 4), Vireo::TestSqlEngine::TypedColumn("y", 12) }));
                }
            }
            m_ownResults.Reset(results.Relinquish());
        }

    protected:
        Vireo::RUR::IResults* ProvideResults() override
        {
            return m_ownResults.Get();
        }

    private:
        Vireo::Support::AutoPtr<Vireo::RUR::RURResults> m_ownResults;
        bool m_hasParameters;
        std::vector<Vireo::SQLEngine::RURExtParameterMetadata*> m_parameters;
    };

    // A pass-through query that reports the columns it is told (none: no
    // list at all) and records the flag of every parameter-type refresh.
    class TestNativeResultSet : public Vireo::SQLEngine::RURExtNativeResultSet,
                                public Vireo::TestSqlEngine::LiveCounted<TestNativeResultSet>
    {
    public:
        Vireo::Support::AutoPtr<Vireo::RUR::IColumns> GetColumns(const Vireo::SQLEngine::AEValueList&) override
        {
            ++m_columnRequests;
            if (!m_reportColumns)
            {
                return Vireo::Support::AutoPtr<Vireo::RUR::IColumns>();
            }
            return Vireo::Support::AutoPtr<Vireo::RUR::IColumns>(
                Vireo::TestSqlEngine::MakeTestColumns("", "", "q", m_columns).release());
        }

        // The tests here only build queries.
        Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtResultSet> Execute(
            std::vector<Vireo::SQLEngine::RURExtNamedInputParameterValue>&) override
        {
            throw std::logic_error("a built query is not run here");
        }

        bool UpdateColumnMetadata(Vireo::Support::Span<const Vireo::Support::SqlTypeMetadata* const>,
                                  Vireo::Support::AutoVector<Vireo::Support::SqlTypeMetadata>&) override
        {
            return false;
        }

        vireo_uint16 GetResultBookmarkSize() override
        {
            return 0;
        }

        // Every entry becomes m_refreshType when that is set.
        void UpdateParameterMetadata(Vireo::Support::AutoVector<Vireo::Support::SqlTypeMetadata>& io_metadata,
                                     bool in_isBuildTime) override
        {
            m_buildTimeFlags.push_back(in_isBuildTime);
            if (0 == m_refreshType)
            {
                return;
            }
            for (Vireo::Support::SqlTypeMetadata*& entry : io_metadata)
            {
                delete entry;
                entry = Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                            ->CreateNewSqlTypeMetadata(m_refreshType, false, Vireo::Support::ZUZ_BUFFER_OWNED);
            }
        }

        std::vector<Vireo::TestSqlEngine::TestColumnSpec> m_columns;
        bool m_reportColumns = true;
        vireo_int16 m_refreshType = 0;
        int m_columnRequests = 0;
        std::vector<bool> m_buildTimeFlags;
    };
}

#endif
