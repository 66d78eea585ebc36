/*
 * Ties a rowform_s to an object's lifetime: the constructor creates it or fails, so the destructor
 * and Get always have one.
 */
#include "SQLEngine/Executor/TemporaryTable/RowForm.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include "Support/Vireo.h"
#include "vireotrace.h"

namespace Vireo
{
    RowForm::RowForm(unsigned in_ncols, const unsigned char* in_aligns) : m_form(rowform_create(in_ncols, in_aligns))
    {
        if (!m_form)
        {
            // errno is tested directly after the failed call, before another call can overwrite
            // it.
            if (ENOMEM == errno)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            if (EINVAL == errno)
            {
                VIREO_THROW(std::runtime_error("RowForm::RowForm:(): Invalid argument(s)."));
            }
            vireo_abort(__func__, __FILE__, __LINE__, "Should never happen.");
        }
    }

    RowForm::~RowForm()
    {
        rowform_destroy(m_form);
    }
}
