#ifndef VIREO_SQLENGINE_RUREXTCOLUMNRANGECONDITION_H
#define VIREO_SQLENGINE_RUREXTCOLUMNRANGECONDITION_H

#include "SQLEngine/RURExt/RURExtColumnCondition.h"
#include "SQLEngine/RURExt/RURExtKeyBuffer.h"
#include "SQLEngine/RURExt/RURExtRangeEndpointType.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The key column lies between a minimum and a maximum, each inclusive,
    // exclusive or absent (infinite), never both absent. Each end that was
    // bounded at construction has a key buffer; one that was infinite has
    // none and stays infinite.
    class RURExtColumnRangeCondition : public RURExtColumnCondition
    {
    public:
        // Both ends infinite raises SEInvalidArgumentException. A bounded end
        // gets the buffer CreateBuffer makes without copying: attached for
        // character and binary types, so the caller's bytes must live
        // through the seek. The type is not owned.
        RURExtColumnRangeCondition(const Support::SqlTypeMetadata& in_metadata,
                                   RURExtRangeEndpointType in_minimumType,
                                   RURExtRangeEndpointType in_maximumType);

        // The same type and end types; each bounded end an owning copy.
        RURExtColumnRangeCondition(const RURExtColumnRangeCondition& in_other);

        ~RURExtColumnRangeCondition() override;

        const RURExtColumnRangeCondition* GetAsColumnRange() const override;
        RURExtColumnRangeCondition* GetAsColumnRange() override;

        Support::AutoPtr<RURExtColumnCondition> Clone() const override;

        RURExtRangeEndpointType GetMinimumType() const
        {
            return m_minimumType;
        }

        RURExtRangeEndpointType GetMaximumType() const
        {
            return m_maximumType;
        }

        // Making an end infinite while the other is raises
        // SEInvalidArgumentException and changes nothing.
        void SetMinimumType(RURExtRangeEndpointType in_type);
        void SetMaximumType(RURExtRangeEndpointType in_type);

        // An infinite end raises SEInvalidOperationException naming the
        // operation; an end without a buffer fails an assertion.
        RURExtKeySegment GetMinimumSegment() const;
        RURExtKeySegment GetMaximumSegment() const;

        // As the getters; a copy request on an attached buffer replaces it
        // with an owning one.
        void SetMinimumSegment(const RURExtKeySegment& in_segment, bool in_copy);
        void SetMaximumSegment(const RURExtKeySegment& in_segment, bool in_copy);

    private:
        RURExtColumnRangeCondition& operator=(const RURExtColumnRangeCondition&) = delete;

        void SetEndSegment(Support::AutoPtr<RURExtKeyBuffer>& io_end, const RURExtKeySegment& in_segment,
                           bool in_copy);

        const Support::SqlTypeMetadata* m_metadata;
        RURExtRangeEndpointType m_minimumType;
        RURExtRangeEndpointType m_maximumType;
        Support::AutoPtr<RURExtKeyBuffer> m_minimumValue;
        Support::AutoPtr<RURExtKeyBuffer> m_maximumValue;
    };
}
}

#endif
