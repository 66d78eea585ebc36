#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IRowView.h"

namespace Vireo
{
namespace SQLEngine
{
    IRowView::IRowView()
    {
    }

    IRowView::~IRowView()
    {
    }
}
}
