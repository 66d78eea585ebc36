#ifndef VIREO_TESTS_TESTSCRIPTEDCONVERTERFACTORY_H
#define VIREO_TESTS_TESTSCRIPTEDCONVERTERFACTORY_H

#include <functional>

#include "Support/AutoPtr.h"
#include "Support/ConversionResult.h"
#include "Support/SqlConverterFactory.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A converter factory whose SQL-to-SQL converters, while a script is
    // set, first convert as the real converter of the pair does (when there
    // is one) and then report the scripted outcome instead of the real one:
    // the outcomes the real converters never give for a pair. Installed
    // through the factory's custom-type hook; without a script it serves
    // the real converters.
    class TestScriptedConverterFactory : public Support::SqlConverterFactory
    {
    public:
        typedef std::function<Support::AutoPtr<Support::ConversionResult>()> Outcome;

        TestScriptedConverterFactory();
        ~TestScriptedConverterFactory() override;

        // The outcome of every conversion of the converters made from now on;
        // an empty function makes real converters again.
        void SetOutcome(Outcome in_outcome)
        {
            m_outcome = std::move(in_outcome);
        }

        // Conversions by the scripted converters.
        int GetConversions() const
        {
            return m_conversions;
        }

    protected:
        Support::AutoPtr<Support::ISqlToSqlConverter> CreateNewCustomSqlToSqlConverter(
            const Support::SqlData& in_source, const Support::SqlData& in_target,
            Support::IWarningListener* in_warningListener) override;

    private:
        Outcome m_outcome;
        int m_conversions;
    };
}
}

#endif
