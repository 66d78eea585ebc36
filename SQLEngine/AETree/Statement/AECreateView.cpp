#include "SQLEngine/AETree/Statement/AECreateView.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AECreateView::AECreateView()
    {
    }

    AECreateView::~AECreateView()
    {
    }

    void AECreateView::AcceptVisitor(AENodeVisitor&)
    {
    }

    AENodeType AECreateView::GetNodeType() const
    {
        return AE_NT_STMT_CREATEVIEW;
    }

    vireo_wstring AECreateView::GetLogString() const
    {
        return vireo_wstring(L"AECreateView");
    }

    void AECreateView::Validate()
    {
        AERowCountStatement::Validate();
    }

    AECreateView* AECreateView::GetAsCreateView()
    {
        return this;
    }

    const AECreateView* AECreateView::GetAsCreateView() const
    {
        return this;
    }
}
}
