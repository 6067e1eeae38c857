#pragma once

namespace Varnel {

// Makes the services' behaviours nameable in templates.
void RegisterServicesComponents();

}  // namespace Varnel
