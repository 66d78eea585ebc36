#ifndef VIREO_SQLENGINE_AEINSERTDEFAULTS_H
#define VIREO_SQLENGINE_AEINSERTDEFAULTS_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // INSERT INTO a table (the one child) DEFAULT VALUES.
    class AEInsertDefaults :
        public AEUnaryExprT<AERowCountStatement, AETable, Support::AutoPtr<AETable>>
    {
    public:
        // A null table raises SEInvalidArgumentException.
        explicit AEInsertDefaults(Support::AutoPtr<AETable> in_table);

        ~AEInsertDefaults() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // A copy; it holds no reference to re-bind.
        AEInsertDefaults* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        AEInsertDefaults* GetAsInsertDefaults() override;
        const AEInsertDefaults* GetAsInsertDefaults() const override;
        const RUR::ExecutedSQLInfo& GetExecutedSQLInfo() const override;

    private:
        AEInsertDefaults(const AEInsertDefaults& in_other);
    };
}
}

#endif
