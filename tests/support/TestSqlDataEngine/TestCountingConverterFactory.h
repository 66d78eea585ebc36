#ifndef VIREO_TESTS_TESTCOUNTINGCONVERTERFACTORY_H
#define VIREO_TESTS_TESTCOUNTINGCONVERTERFACTORY_H

#include <vector>

#include "Support/DiagState.h"
#include "Support/SqlConverterFactory.h"
#include "Support/vireo_wstring.h"
#include "support/TestSqlDataEngine/TestScriptedDataSource.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A converter factory that counts what passes through it: the converting
    // data sources made, and the conversions (RetrieveData calls) they run.
    // The sources are the wrapped factory's unless a script is set; after
    // each conversion they post the scripted diagnostics through the
    // listener they were made with, as a converter would post them. Other
    // converters come from the factory's own tables, which take the wrapped
    // factory's flags and type information.
    class TestCountingConverterFactory : public Support::SqlConverterFactory
    {
    public:
        // A posting by the key form with parameters, row 0 and column 0.
        struct Posting
        {
            bool m_isError;
            Support::DiagState m_state;
            Support::vireo_wstring m_key;
            std::vector<Support::vireo_wstring> m_params;
        };

        // The component id of every posting.
        static constexpr vireo_int32 POSTING_COMPONENT = 7;

        explicit TestCountingConverterFactory(Support::SqlConverterFactory& in_wrapped);
        ~TestCountingConverterFactory() override;

        Support::AutoPtr<Support::DataSource> CreateConvertingDataSource(
            Support::DataSource& in_source, const vireo_uint64& in_retrievalCounter,
            const Support::SqlTypeMetadata& in_sourceMetadata, const Support::SqlTypeMetadata& in_targetMetadata,
            Support::SqlDataFactory& in_dataFactory, Support::IWarningListener& in_warningListener) override;

        // Posted after every conversion from now on.
        void SetPostings(std::vector<Posting> in_postings)
        {
            m_postings = std::move(in_postings);
        }

        // The sources made from now on answer from this script instead of
        // converting; an empty script makes the wrapped factory's again.
        void SetSourceScript(std::vector<TestScriptedDataSource::Answer> in_script)
        {
            m_script = std::move(in_script);
        }

        int GetSourcesMade() const
        {
            return m_sourcesMade;
        }

        int GetConversions() const
        {
            return m_conversions;
        }

        // The listener the last source was made with; null before the first.
        Support::IWarningListener* GetLastListener() const
        {
            return m_lastListener;
        }

    private:
        class CountingSource;

        Support::SqlConverterFactory& m_wrapped;
        std::vector<Posting> m_postings;
        std::vector<TestScriptedDataSource::Answer> m_script;
        int m_sourcesMade;
        int m_conversions;
        Support::IWarningListener* m_lastListener;
    };
}
}

#endif
