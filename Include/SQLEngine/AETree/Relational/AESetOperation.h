#ifndef VIREO_SQLENGINE_AESETOPERATION_H
#define VIREO_SQLENGINE_AESETOPERATION_H

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/SESqlErrorType.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICoercionHandler;

    // The base of UNION, EXCEPT and INTERSECT: two operands, the ALL option,
    // and the result columns computed once, at construction and on copy,
    // from both operands' columns through the data engine's coercion
    // handler. The left operand decides how many columns there are; the
    // builders check the counts before. Replacing an operand later
    // recomputes nothing.
    class AESetOperation : public AEBinaryRelationalExpr
    {
    public:
        ~AESetOperation() override;

        // The same kind with the same ALL option, as it decides the rows.
        bool IsEqual(const AENode* in_another) const override;

        // Without result columns (an EXCEPT built without handler), the left
        // operand's.
        vireo_uint16 GetColumnCount() const override;

        // A number not below the count raises SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        // The same mark on both operands.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

        bool IsAllOptPresent() const
        {
            return m_isAllOptPresent;
        }

        void SetAllOptPresent(bool in_isAllOptPresent)
        {
            m_isAllOptPresent = in_isAllOptPresent;
        }

    protected:
        // in_handler may be null only for an EXCEPT that answers from its
        // left operand; in_file names the class in errors.
        AESetOperation(ICoercionHandler* in_handler, Support::AutoPtr<AERelationalExpr> in_left,
                       Support::AutoPtr<AERelationalExpr> in_right, bool in_isAllOptPresent, const char* in_file);

        AESetOperation(const AESetOperation& in_other);

        // Computes the result columns; a pair of columns without a common
        // type raises in_error. Without handler the assertion fails.
        void InitializeMetadata(AELookupTableCode in_code, SESqlErrorType in_error);

    private:
        bool m_isAllOptPresent;
        Support::AutoPtr<RUR::RURResultSetColumns> m_resultColumns;
        ICoercionHandler* m_coercionHandler;
        const char* m_file;
    };
}
}

#endif
