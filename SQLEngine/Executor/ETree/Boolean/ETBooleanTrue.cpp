#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const BOOLEAN_TRUE_FILE = "Executor/ETree/Boolean/ETBooleanTrue";
    }

    ETBooleanTrue::ETBooleanTrue()
    {
    }

    ETBooleanTrue::~ETBooleanTrue()
    {
    }

    void ETBooleanTrue::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitBooleanTrue(this);
    }

    ETNodeType ETBooleanTrue::GetNodeType() const
    {
        return ET_NT_BOOLEAN_TRUE;
    }

    vireo_uint32 ETBooleanTrue::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETBooleanTrue::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", BOOLEAN_TRUE_FILE);
    }

    Support::vireo_wstring ETBooleanTrue::GetLogString() const
    {
        return Support::vireo_wstring(L"ETBooleanTrue");
    }

    void ETBooleanTrue::Open()
    {
    }

    void ETBooleanTrue::Close()
    {
    }

    bool ETBooleanTrue::IsOpen() const
    {
        return true;
    }

    ETBoolean ETBooleanTrue::Evaluate()
    {
        return ET_TRUE;
    }
}
}
