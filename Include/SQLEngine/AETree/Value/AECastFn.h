#ifndef VIREO_SQLENGINE_AECASTFN_H
#define VIREO_SQLENGINE_AECASTFN_H

#include "SQLEngine/AETree/Value/AEScalarFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // CAST or CONVERT: a scalar function call that also carries the format
    // string of the conversion (null or empty for none). A visitor of scalar
    // functions handles it too.
    class AECastFn : public AEScalarFn
    {
    public:
        // The scalar function's arguments, then the format string.
        AECastFn(const Support::vireo_wstring& in_name, SEScalarFnID in_id,
                 Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                 Support::AutoPtr<RUR::RURColumnMetadata> in_columnMetadata, Support::AutoPtr<AEValueList> in_arguments,
                 std::vector<Support::SqlTypeMetadata*>& in_argMetadata, const Support::vireo_wstring& in_formatString);

        ~AECastFn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AECastFn* Clone() const override;
        AENodeType GetNodeType() const override;

        // "AECastFn: ", then the format string, when there is one, quoted
        // with its double quotes doubled after "FORMAT: ".
        Support::vireo_wstring GetLogString() const override;

        // The same function and the same format string, case counting.
        bool IsEqual(const AENode* in_another) const override;

        AECastFn* GetAsCastFn() override;
        const AECastFn* GetAsCastFn() const override;

        const Support::vireo_wstring& GetFormatString() const
        {
            return m_formatString;
        }

        void SetFormatString(const Support::vireo_wstring& in_formatString)
        {
            m_formatString = in_formatString;
        }

    private:
        AECastFn(const AECastFn& in_other);

        Support::vireo_wstring m_formatString;
    };
}
}

#endif
