#ifndef VIREO_TESTS_ETAGGRFNFACTORYTESTSUPPORT_H
#define VIREO_TESTS_ETAGGRFNFACTORYTESTSUPPORT_H

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateTestSupport.h"
#include "support/TestSqlDataEngine/TestStatementBuild.h"

// The aggregate factories fed the algebraic aggregate of SQL text built by
// the harness engine.
namespace EngineTestHelpers
{
    // The first aggregate call of the tree, depth first; null for none.
    inline Vireo::SQLEngine::AEAggrFunction* FactoryFirstAggrFn(Vireo::SQLEngine::AENode* in_node)
    {
        if (nullptr == in_node)
        {
            return nullptr;
        }
        if (Vireo::SQLEngine::AE_NT_VX_AGGR_FN == in_node->GetNodeType())
        {
            return static_cast<Vireo::SQLEngine::AEAggrFunction*>(in_node);
        }
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            Vireo::SQLEngine::AEAggrFunction* found = FactoryFirstAggrFn(in_node->GetChild(i));
            if (nullptr != found)
            {
                return found;
            }
        }
        return nullptr;
    }

    // What a factory call raised: the message key and the source of an
    // engine error ("InvalidArgument" and the factory's path), or
    // "assert <function>: <text>" of a failed assertion; empty for none.
    inline std::string FactoryOutcome(const std::function<void()>& in_call)
    {
        try
        {
            in_call();
            return "";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            const std::vector<std::string> params = ParamsOf(e);
            return e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + " " +
                   (params.empty() ? std::string() : params[0]);
        }
        catch (const std::runtime_error& e)
        {
            // "Assertion Failed at <function>:<file>:<line>: <text>".
            const std::string what = e.what();
            const std::string prefix = "Assertion Failed at ";
            const size_t functionEnd = what.find(':', prefix.size());
            const size_t text = what.find(": ", functionEnd);
            if ((0 != what.find(prefix)) || (std::string::npos == text))
            {
                return what;
            }
            return "assert " + what.substr(prefix.size(), functionEnd - prefix.size()) + ": " + what.substr(text + 2);
        }
    }
}

#endif
