// A plug-in library built on the AAX library layer, loaded by the tests the way a host
// loads a plug-in: one effect with one stereo component and a meter.
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_RegisterPlugin.h"

#include <initializer_list>

AAX_Result DescribePlugin(AAX_ICollection* collection)
{
  AAX_IEffectDescriptor* effect = collection->CreateEffectDescriptor();
  AAX_IComponentDescriptor* component = effect->CreateComponentDescriptor();
  AAX_IPropertyMap* properties = component->CreatePropertyMap();
  AAX_IPropertyMap* meter = effect->CreatePropertyMap();
  if (!properties || !meter)
    return -20004;
  for (const AAX_Result result :
       {component->AddAudioInput(0), component->AddAudioOutput(1), properties->AddProperty(51, 0x00050002),
        effect->AddComponent(component), effect->AddName("Test Effect"), meter->AddProperty(200, 0),
        effect->AddMeter(0x6D747249, "Input", meter), collection->AddEffect("com.example.aax.testeffect", effect),
        collection->SetMakerName("Example"), collection->SetPackageVersion(0x00010000)})
    if (result != 0)
      return result;
  return 0;
}
