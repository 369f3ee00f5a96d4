#pragma once
// The accepted inert names: components that scenes may name and that do nothing. They stay
// registered (menus/components.cpp) so that every file naming one loads; nothing else in the
// game refers to them. A component that does nothing joins this list.
#include "engine/scene/component.h"

class dummyscript : public cv::Behaviour {};
class NewBehaviourScript : public cv::Behaviour {};
class upgraderoate : public cv::Behaviour {};
// Sizes nothing: the truck selection page is sized by SelectCar.
class TruckSelection_MyScript : public cv::Behaviour {};
