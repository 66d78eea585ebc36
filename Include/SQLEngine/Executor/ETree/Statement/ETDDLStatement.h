#ifndef VIREO_SQLENGINE_ETDDLSTATEMENT_H
#define VIREO_SQLENGINE_ETDDLSTATEMENT_H

#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the DDL statements: no children, no row count, and an
    // execution that needs neither a beginning nor an end. Every set does
    // the whole work again, so a second set of a CREATE finds the object
    // made by the first.
    class ETDDLStatement : public ETRowCountStatement
    {
    public:
        ~ETDDLStatement() override;

        vireo_uint32 GetChildCount() const override;

        // Any index raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // False; nothing is written.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

    protected:
        ETDDLStatement();

        void DoBeginExecution(vireo_uint32 in_numParamSets) override;
        void DoEndExecution() override;

        // The engine SQL error in_type with the object's name as its one
        // parameter.
        [[noreturn]] static void ThrowNamed(SESqlErrorType in_type, const Support::vireo_wstring& in_name);
    };
}
}

#endif
