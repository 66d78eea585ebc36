#include "SQLEngine/AETree/Statement/AEDropView.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEDropView::AEDropView()
    {
    }

    AEDropView::~AEDropView()
    {
    }

    void AEDropView::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AEDropView::GetNodeType() const
    {
        return AE_NT_STMT_DROPVIEW;
    }

    vireo_wstring AEDropView::GetLogString() const
    {
        return vireo_wstring(L"AEDropView");
    }

    void AEDropView::Validate()
    {
        AERowCountStatement::Validate();
    }

    AEDropView* AEDropView::GetAsDropView()
    {
        return this;
    }

    const AEDropView* AEDropView::GetAsDropView() const
    {
        return this;
    }
}
}
