#ifndef VIREO_TESTS_SQLENGINE_ETVALUELEAFTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_ETVALUELEAFTESTSUPPORT_H

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/EngineErrorExpectations.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace EngineTestHelpers
{
    // The process-wide type and data factories the holders come from, which
    // the driver's start-up installs: the test lends them.
    class ValueLeafTest : public testing::Test
    {
    protected:
        ValueLeafTest() : m_savedDataFactory(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_dataFactory;
        }

        ~ValueLeafTest() override
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_savedDataFactory;
        }

        // A type as the metadata factory makes it; an ODBC 2 code is set
        // over its ODBC 3 twin (in_madeAs), the factory knowing the latter.
        static Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> LeafType(vireo_int16 in_sqlType,
                                                                                 bool in_unsigned = false,
                                                                                 vireo_int16 in_madeAs = 0)
        {
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type(
                Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                    ->CreateNewSqlTypeMetadata((0 == in_madeAs) ? in_sqlType : in_madeAs, in_unsigned,
                                               Vireo::Support::ZUZ_BUFFER_OWNED));
            type->SetSqlType(in_sqlType);
            return type;
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        Vireo::Support::SqlDataFactory m_dataFactory;
        Vireo::Support::SqlDataFactory* m_savedDataFactory;
    };

    // What an action raised: the error's key and parameters, or for a
    // failed assertion "assertion" and its text; nothing, an empty key.
    struct LeafOutcome
    {
        std::string m_key;
        std::vector<std::string> m_params;
    };

    inline LeafOutcome LeafOutcomeOf(const std::function<void()>& in_action)
    {
        try
        {
            in_action();
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            return { e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8(), ParamsOf(e) };
        }
        catch (const std::runtime_error& e)
        {
            return { "assertion", { e.what() } };
        }
        return { "", {} };
    }

    // The assertion's text names the function and ends with the reason.
    inline void ExpectLeafAssertion(const LeafOutcome& in_outcome, const std::string& in_function,
                                    const std::string& in_reason)
    {
        ASSERT_EQ("assertion", in_outcome.m_key);
        const std::string& text = in_outcome.m_params.at(0);
        EXPECT_NE(std::string::npos, text.find(" at " + in_function + ":")) << text;
        const std::string tail = ": " + in_reason;
        EXPECT_TRUE((text.size() >= tail.size()) && (0 == text.compare(text.size() - tail.size(), tail.size(), tail)))
            << text;
    }

    inline std::string LeafBytes(Vireo::Support::SqlData& in_holder)
    {
        return std::string(static_cast<const char*>(in_holder.GetBuffer()), in_holder.GetLength());
    }
}

#endif
