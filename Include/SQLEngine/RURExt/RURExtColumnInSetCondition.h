#ifndef VIREO_SQLENGINE_RUREXTCOLUMNINSETCONDITION_H
#define VIREO_SQLENGINE_RUREXTCOLUMNINSETCONDITION_H

#include <vector>

#include "SQLEngine/RURExt/RURExtColumnCondition.h"
#include "SQLEngine/RURExt/RURExtKeyBuffer.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The key column equals one of a set of values, in the order given (the
    // engine gives them sorted and without duplicates).
    class RURExtColumnInSetCondition : public RURExtColumnCondition
    {
    public:
        // No values yet. The type is not owned and must outlive the
        // condition.
        explicit RURExtColumnInSetCondition(const Support::SqlTypeMetadata& in_metadata);

        ~RURExtColumnInSetCondition() override;

        const RURExtColumnInSetCondition* GetAsColumnInSet() const override;
        RURExtColumnInSetCondition* GetAsColumnInSet() override;

        // The same type with copies of the values.
        Support::AutoPtr<RURExtColumnCondition> Clone() const override;

        const std::vector<RURExtKeySegment>& GetKeyData() const
        {
            return m_keyData;
        }

        // Replaces the values, reusing the key buffers where it can. With
        // in_copy false the condition may refer to the caller's bytes, which
        // must then stay valid while it is used. No values, or a NULL value,
        // raise SEInvalidArgumentException (the values before a NULL stay
        // set).
        void SetKeyData(const std::vector<RURExtKeySegment>& in_keyData, bool in_copy);

    private:
        RURExtColumnInSetCondition(const RURExtColumnInSetCondition&) = delete;
        RURExtColumnInSetCondition& operator=(const RURExtColumnInSetCondition&) = delete;

        const Support::SqlTypeMetadata* m_metadata;
        Support::AutoVector<RURExtKeyBuffer> m_keyBuffers;
        std::vector<RURExtKeySegment> m_keyData;
    };
}
}

#endif
