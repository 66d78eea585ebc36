#ifndef VIREO_TESTS_TESTPLACEHOLDERSTATEMENT_H
#define VIREO_TESTS_TESTPLACEHOLDERSTATEMENT_H

#include "RUR/ExecutedSQLInfo.h"
#include "SQLEngine/AETree/AENode.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A placeholder statement (ALTER TABLE, CREATE VIEW, GRANT ... which
    // the builders never make) made concrete, as only a subclass can be:
    // no children, the unknown statement's information.
    template <typename Placeholder>
    class TestPlaceholder : public Placeholder
    {
    public:
        TestPlaceholder* Clone() const override
        {
            return new TestPlaceholder();
        }

        vireo_uint32 GetChildCount() const override
        {
            return 0;
        }

        SQLEngine::AENode* GetChild(vireo_uint32) override
        {
            return nullptr;
        }

        const SQLEngine::AENode* GetChild(vireo_uint32) const override
        {
            return nullptr;
        }

        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override
        {
            return RUR::ExecutedSQLInfo::UNKNOWN_STATEMENT;
        }
    };
}
}

#endif
