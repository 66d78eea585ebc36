#ifndef VIREO_SQLENGINE_RUREXTSEEKCONDITION_H
#define VIREO_SQLENGINE_RUREXTSEEKCONDITION_H

#include <vector>

#include "SQLEngine/RURExt/RURExtColumnCondition.h"
#include "SQLEngine/RURExt/RURExtKeyBuffer.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class IUseableIndexMetadata;

    // What the engine asks an index for: equality values for the leading
    // key columns and at most one condition on the next key column. Built
    // once per index use and refreshed in place before each seek; the data
    // source reads it only during Seek. Equality segment i is always the
    // value of key buffer i, or NULL while that buffer is absent.
    class RURExtSeekCondition
    {
    public:
        // Takes the last column condition (which may be null) and checks, in
        // order, raising SEInvalidArgumentException (and deleting the
        // condition): the equality segments plus one for a condition,
        // counted in 16 bits, are neither 0 nor more than the key columns;
        // without partial-key seeks every key column is fixed; the
        // description supports the condition's kind on the key column after
        // the equality segments. The description is not owned and must
        // outlive the condition.
        RURExtSeekCondition(const IUseableIndexMetadata& in_metadata, vireo_uint16 in_equalitySegmentCount,
                            Support::AutoPtr<RURExtColumnCondition> in_lastColumnCondition);

        // Independent of the original: owning copies of the set values and
        // of the last column condition.
        RURExtSeekCondition(const RURExtSeekCondition& in_other);

        ~RURExtSeekCondition();

        Support::AutoPtr<RURExtSeekCondition> Clone() const;

        const IUseableIndexMetadata& GetIndexMetadata() const
        {
            return *m_metadata;
        }

        const std::vector<RURExtKeySegment>& GetEqualitySegments() const
        {
            return m_equalitySegments;
        }

        // Sets equality segment in_position, reusing its buffer unless a copy
        // is asked of an attached one. With in_copy false the caller's bytes
        // must stay valid while the condition is used. A position not below
        // the segment count raises SEInvalidOperationException "SetSegment".
        void SetSegment(vireo_uint16 in_position, const RURExtKeySegment& in_segment, bool in_copy);

        bool HasLastColumnCondition() const
        {
            return !m_lastColumnCondition.IsNull();
        }

        // None raises SEInvalidOperationException "GetLastColumnCondition".
        const RURExtColumnCondition* GetLastColumnCondition() const;
        RURExtColumnCondition* GetLastColumnCondition();

        // Hands the condition over and leaves none; none raises
        // SEInvalidOperationException "TakeLastColumnCondition".
        Support::AutoPtr<RURExtColumnCondition> TakeLastColumnCondition();

        // Takes the condition without asking the description about its kind,
        // so a generator can exchange one kind for another. A null one
        // raises SEInvalidArgumentException; one already present raises
        // SEInvalidOperationException "SetLastColumnCondition".
        void SetLastColumnCondition(Support::AutoPtr<RURExtColumnCondition> in_lastColumnCondition);

    private:
        RURExtSeekCondition& operator=(const RURExtSeekCondition&) = delete;

        const IUseableIndexMetadata* m_metadata;
        std::vector<RURExtKeySegment> m_equalitySegments;
        Support::AutoPtr<RURExtColumnCondition> m_lastColumnCondition;
        Support::AutoVector<RURExtKeyBuffer> m_keyBuffers;
    };
}
}

#endif
