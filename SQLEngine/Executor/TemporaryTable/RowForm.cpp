#include "SQLEngine/Executor/TemporaryTable/RowForm.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include "vireotrace.h"

namespace Vireo
{
    RowForm::RowForm(unsigned in_ncols, const unsigned char* in_aligns) : m_form(rowform_create(in_ncols, in_aligns))
    {
        if (!m_form)
        {
            if (ENOMEM == errno)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            VIREO_THROW(std::runtime_error("rowform_create() failed"));
        }
    }

    RowForm::~RowForm()
    {
        rowform_destroy(m_form);
    }
}
