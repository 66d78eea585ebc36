#ifndef VIREO_TESTS_TESTFUNCTORSPIES_H
#define VIREO_TESTS_TESTFUNCTORSPIES_H

#include <vector>

#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A data engine's comparison that answers from a script, one answer per
    // Evaluate, and notes what it saw: the bound requests and, per call,
    // whether each holder held NULL. Live instances are counted.
    class TestComparisonFunctor : public SQLEngine::RURExtBinaryBooleanFunctor,
                                  public LiveCounted<TestComparisonFunctor>
    {
    public:
        explicit TestComparisonFunctor(const std::vector<SQLEngine::ETBoolean>& in_answers);

        ~TestComparisonFunctor() override;

        // The next scripted answer; past the script std::logic_error.
        SQLEngine::ETBoolean Evaluate() override;

        Support::DataRequest* GetLeftData() const
        {
            return m_leftData;
        }

        Support::DataRequest* GetRightData() const
        {
            return m_rightData;
        }

        int m_evaluations = 0;
        // Per call: left NULL, right NULL.
        std::vector<std::pair<bool, bool>> m_nulls;

    private:
        std::vector<SQLEngine::ETBoolean> m_answers;
    };
}
}

#endif
