#ifndef VIREO_TESTS_TESTETMATERIALIZERCONDITIONEDJOINS_H
#define VIREO_TESTS_TESTETMATERIALIZERCONDITIONEDJOINS_H

#include <functional>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class ETMaterializer;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The test materializer's nested block joins: while a Scope lives, a
    // join (inner, left, right or full) of two tables on one comparison of
    // an INTEGER column of each becomes an ETConditionedJoin over an
    // NBJoinAlgorithm over the two ETTable scans, with the statement's
    // cancel flag. Its condition is a harness boolean that reads the join's
    // own columns (never the inputs: the slave stands a block ahead). The
    // join is funded as a memory scope would fund it: its requirement, then
    // the Scope's bytes beyond it, which set the block size. Without a Scope
    // (and for every other shape) Materialize gives null and the test
    // materializer keeps its own joins.
    struct TestETMaterializerConditionedJoins
    {
        class Scope
        {
        public:
            explicit Scope(vireo_uint64 in_bytesBeyondRequirement);
            ~Scope();

        private:
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

            vireo_uint64 m_savedBytes;
        };

        // While a BlockJoinScope lives, an inner join of that shape becomes
        // an ETConditionedJoin over a CBJoinAlgorithm instead (with or
        // without a Scope), which takes no memory.
        class BlockJoinScope
        {
        public:
            BlockJoinScope();
            ~BlockJoinScope();

        private:
            BlockJoinScope(const BlockJoinScope&) = delete;
            BlockJoinScope& operator=(const BlockJoinScope&) = delete;
        };

        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;

        static Support::AutoPtr<SQLEngine::ETRelationalExpr> Materialize(SQLEngine::ETMaterializer& in_materializer,
                                                                         SQLEngine::AERelationalExpr& in_relation,
                                                                         const RelationStep& in_relationStep);
    };
}
}

#endif
