#ifndef VIREO_SQLENGINE_SESQLERROR_H
#define VIREO_SQLENGINE_SESQLERROR_H

#include "SQLEngine/SESqlErrorType.h"
#include "Support/DiagState.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // One row of the engine's error table: the error's own number, its
    // diagnostic state and its message key (component 4).
    struct SESqlErrorRec
    {
        SESqlErrorType m_sqlErrType;
        Support::DiagState m_diagState;
        Support::vireo_wstring m_msgKey;
    };

    // An SQL error of the engine: a row of the error table with the row and
    // column it refers to (-1 when unset). A small value, copied freely.
    class SESqlError
    {
    public:
        // Not explicit: a raise site writes SESqlErrorException(SE_ERR_...).
        SESqlError(SESqlErrorType in_sqlErrType);

        SESqlError(SESqlErrorType in_sqlErrType, vireo_int32 in_rowNum, vireo_int32 in_colNum);

        // The table row of a type; a type outside the table fails the throwing
        // assertion.
        static const SESqlErrorRec& GetErrorRec(SESqlErrorType in_sqlErrType);

        Support::DiagState GetDiagState() const
        {
            return m_errorRec->m_diagState;
        }

        const Support::vireo_wstring& GetMsgKey() const
        {
            return m_errorRec->m_msgKey;
        }

        vireo_int32 GetRowNumber() const
        {
            return m_rowNum;
        }

        vireo_int32 GetColNumber() const
        {
            return m_colNum;
        }

    private:
        // Never null.
        const SESqlErrorRec* m_errorRec;
        vireo_int32 m_rowNum;
        vireo_int32 m_colNum;
    };
}
}

#endif
