/*
 * Wraps real SQL-to-SQL converters so that a test decides which result they report. While an
 * outcome is set, the factory's hook looks up the real converter for the pair and hands it, with
 * the outcome and the shared conversion counter, to a scripted converter.
 */
#include "support/TestSqlDataEngine/TestScriptedConverterFactory.h"

#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace
{
    class TestScriptedSqlToSqlConverter : public ISqlToSqlConverter
    {
    public:
        TestScriptedSqlToSqlConverter(AutoPtr<ISqlToSqlConverter> in_real,
                                      Vireo::TestSqlEngine::TestScriptedConverterFactory::Outcome in_outcome,
                                      int& io_conversions) :
            m_real(std::move(in_real)), m_outcome(std::move(in_outcome)), m_conversions(io_conversions)
        {
        }

        ConversionResult* Convert(SqlData& io_source, SqlData& io_target) override
        {
            ++m_conversions;
            if (!m_real.IsNull())
            {
                // The real conversion runs for its effect on io_target; its result is owned here
                // only to be released, and the scripted one is returned instead.
                AutoPtr<ConversionResult> real(m_real->Convert(io_source, io_target));
            }
            return m_outcome().Relinquish();
        }

    private:
        AutoPtr<ISqlToSqlConverter> m_real;
        Vireo::TestSqlEngine::TestScriptedConverterFactory::Outcome m_outcome;
        // Refers to the factory's own counter, so a converter must not be used after its factory
        // is gone.
        int& m_conversions;
    };
}

namespace Vireo
{
namespace TestSqlEngine
{
    TestScriptedConverterFactory::TestScriptedConverterFactory() : m_conversions(0)
    {
    }

    TestScriptedConverterFactory::~TestScriptedConverterFactory()
    {
    }

    AutoPtr<ISqlToSqlConverter> TestScriptedConverterFactory::CreateNewCustomSqlToSqlConverter(
        const SqlData& in_source, const SqlData& in_target, IWarningListener*)
    {
        if (!m_outcome)
        {
            return AutoPtr<ISqlToSqlConverter>();
        }
        const SqlTypeMetadata& source = *in_source.GetMetadata();
        const SqlTypeMetadata& target = *in_target.GetMetadata();
        AutoPtr<ISqlToSqlConverter> real;
        // The types are checked against ZUZ_TYPE_COUNT before the builder lookup. For a type
        // outside that range, or a pair with no builder, real stays null and the converter only
        // reports the outcome.
        if ((source.GetZUZType() < ZUZ_TYPE_COUNT) && (target.GetZUZType() < ZUZ_TYPE_COUNT))
        {
            SqlToSqlConverterBuilder builder = GetSqlToSqlBuilder(source.GetZUZType(), target.GetZUZType());
            if (nullptr != builder)
            {
                real = builder(source, target, GetConversionFlagsSource());
            }
        }
        // The outcome is copied into the converter, so a later SetOutcome affects only converters
        // made after it.
        return AutoPtr<ISqlToSqlConverter>(new TestScriptedSqlToSqlConverter(std::move(real), m_outcome, m_conversions));
    }
}
}
