#include "support/TestSqlDataEngine/TestCountingConverterFactory.h"

#include <utility>

#include "Support/IConversionFlagsSource.h"
#include "Support/IWarningListener.h"
#include "Support/TypeConversionInfo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    // Counts each conversion of the source it stands for, then posts.
    class TestCountingConverterFactory::CountingSource : public DataSource
    {
    public:
        CountingSource(TestCountingConverterFactory& in_factory, AutoPtr<DataSource> in_source,
                       IWarningListener& in_listener) :
            m_factory(in_factory), m_source(std::move(in_source)), m_listener(in_listener)
        {
        }

        vireo_int64 RetrieveData(DataRequest& io_dataRequest) override
        {
            ++m_factory.m_conversions;
            const vireo_int64 result = m_source->RetrieveData(io_dataRequest);
            for (const Posting& posting : m_factory.m_postings)
            {
                if (posting.m_isError)
                {
                    m_listener.PostError(posting.m_state, POSTING_COMPONENT, posting.m_key, posting.m_params, 0, 0);
                }
                else
                {
                    m_listener.PostWarning(posting.m_state, POSTING_COMPONENT, posting.m_key, posting.m_params, 0, 0);
                }
            }
            return result;
        }

    private:
        TestCountingConverterFactory& m_factory;
        AutoPtr<DataSource> m_source;
        IWarningListener& m_listener;
    };

    TestCountingConverterFactory::TestCountingConverterFactory(SqlConverterFactory& in_wrapped) :
        m_wrapped(in_wrapped), m_sourcesMade(0), m_conversions(0), m_lastListener(nullptr)
    {
        if (nullptr != in_wrapped.GetConversionFlagsSource())
        {
            AssociateConversionFlagsSource(*in_wrapped.GetConversionFlagsSource());
        }
        if (nullptr != in_wrapped.GetTypeConversionInfo())
        {
            AssociateTypeConversionInfo(*in_wrapped.GetTypeConversionInfo());
        }
    }

    TestCountingConverterFactory::~TestCountingConverterFactory()
    {
    }

    AutoPtr<DataSource> TestCountingConverterFactory::CreateConvertingDataSource(
        DataSource& in_source, const vireo_uint64& in_retrievalCounter, const SqlTypeMetadata& in_sourceMetadata,
        const SqlTypeMetadata& in_targetMetadata, SqlDataFactory& in_dataFactory, IWarningListener& in_warningListener)
    {
        AutoPtr<DataSource> source;
        if (m_script.empty())
        {
            source = m_wrapped.CreateConvertingDataSource(in_source, in_retrievalCounter, in_sourceMetadata,
                                                          in_targetMetadata, in_dataFactory, in_warningListener);
        }
        else
        {
            source.Reset(new TestScriptedDataSource(m_script));
        }
        ++m_sourcesMade;
        m_lastListener = &in_warningListener;
        return AutoPtr<DataSource>(new CountingSource(*this, std::move(source), in_warningListener));
    }
}
}
