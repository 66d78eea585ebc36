#ifndef VIREO_SQLENGINE_PSINTERVALDATATYPEPARSENODE_H
#define VIREO_SQLENGINE_PSINTERVALDATATYPEPARSENODE_H

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // An INTERVAL data type with its precisions. Its text is the full
    // rendering ("INTERVAL DAY(2) TO SECOND(3)"); the plain type string leaves
    // the precisions out ("INTERVAL DAY TO SECOND").
    class PSIntervalDataTypeParseNode : public PSParseNode
    {
    public:
        // A type outside 0 to 12 fails the throwing assertion ("Invalid enum
        // value %lld").
        PSIntervalDataTypeParseNode(PSIntervalDataType in_type,
                                    vireo_uint32 in_leadingFieldPrecision,
                                    vireo_uint32 in_fractionalSecondsPrecision);

        // Renders again.
        PSIntervalDataTypeParseNode(const PSIntervalDataTypeParseNode& in_other);

        ~PSIntervalDataTypeParseNode() override;

        PSDataType GetDataType() const override;

        void AcceptVisitor(IParseTreeVisitor& in_visitor) override;

        PSIntervalDataType GetIntervalDataType() const override;

        // "PS_DT_INTERVAL_DATATYPE: ", the rendering and "; ".
        Support::vireo_wstring GetLogString() const override;

        PSParseNode* Clone() const override;

        vireo_uint32 GetLeadingFieldPrecision() const
        {
            return m_leadingFieldPrecision;
        }

        vireo_uint32 GetFractionalSecondsPrecision() const
        {
            return m_fractionalSecondsPrecision;
        }

        const Support::vireo_wstring& GetPlainTypeString() const
        {
            return m_plainTypeString;
        }

        // The ODBC SQL interval type code (101 to 113); a type outside 0 to 12
        // raises invalid argument.
        vireo_int16 GetSqlType() const;

    private:
        void UpdateString();

        PSIntervalDataType m_type;
        vireo_uint32 m_leadingFieldPrecision;
        vireo_uint32 m_fractionalSecondsPrecision;
        Support::vireo_wstring m_plainTypeString;
    };
}
}

#endif
