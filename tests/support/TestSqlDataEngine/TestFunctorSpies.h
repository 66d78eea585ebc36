#ifndef VIREO_TESTS_TESTFUNCTORSPIES_H
#define VIREO_TESTS_TESTFUNCTORSPIES_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "SQLEngine/RURExt/RURExtFunctorFactory.h"
#include "SQLEngine/SEDefs.h"
#include "Support/VireoTypes.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // What one spy comparison was made for and how often it was asked; it
    // outlives the functor, so a test reads it after the statement is gone.
    struct TestComparisonRecord
    {
        SQLEngine::SEComparisonType m_op;
        vireo_int16 m_sqlType;
        int m_evaluations = 0;
        // INTEGER (left, right) pairs answered UNKNOWN, as a data engine
        // may for values it cannot compare.
        std::vector<std::pair<vireo_int32, vireo_int32>> m_unknownPairs;
    };

    // A data engine's comparison, live instances counted. Scripted, it
    // answers one scripted answer per Evaluate; computing, it compares the
    // INTEGER or character values in the bound requests by its operator,
    // UNKNOWN when either is NULL. Either way it notes per call whether each
    // holder held NULL.
    class TestComparisonFunctor : public SQLEngine::RURExtBinaryBooleanFunctor,
                                  public LiveCounted<TestComparisonFunctor>
    {
    public:
        explicit TestComparisonFunctor(const std::vector<SQLEngine::ETBoolean>& in_answers);

        explicit TestComparisonFunctor(const std::shared_ptr<TestComparisonRecord>& in_record);

        ~TestComparisonFunctor() override;

        // Before both requests are bound, or past the script,
        // std::logic_error.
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
        // When set: "functor Evaluate" for each call, beside what the other
        // spies of a test journal there.
        std::vector<std::string>* m_journal = nullptr;

    private:
        SQLEngine::ETBoolean Compute() const;

        std::vector<SQLEngine::ETBoolean> m_answers;
        std::shared_ptr<TestComparisonRecord> m_record;
    };

    // The data engine's functor factory of the harness: it declines, as the
    // default does, until Spy is set; then it makes a computing
    // TestComparisonFunctor for every INTEGER or character comparison and
    // records it in m_comparisons, in the order asked.
    class TestFunctorFactory : public SQLEngine::RURExtFunctorFactory
    {
    public:
        struct Journal
        {
            bool m_spy = false;
            std::vector<std::shared_ptr<TestComparisonRecord>> m_comparisons;
        };

        explicit TestFunctorFactory(Journal& io_journal);

        Support::AutoPtr<SQLEngine::RURExtBinaryBooleanFunctor> CreateComparisonFunctor(
            SQLEngine::SEComparisonType in_comparison, const Support::SqlTypeMetadata& in_type,
            const RUR::RURColumnMetadata& in_column) override;

    private:
        Journal& m_journal;
    };
}
}

#endif
